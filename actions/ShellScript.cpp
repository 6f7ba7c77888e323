// The POSIX shell's dialect of Run's command script; see ShellScript.h.
#include "actions/ShellScript.h"

#include "core/QuoteTargets.h"
#include "core/Text.h"

namespace {

// The folder with one slash at its end, as the script's path and its cd line name it.
std::string WithTrailingSlash(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string ShellScriptPath(std::string_view folder, std::string_view scriptName) {
    return WithTrailingSlash(folder).append(scriptName);
}

std::string ShellScriptText(std::string_view folder, std::string_view output) {
    // A folder's name holds no NUL, the one byte a shell word refuses.
    const std::string quoted = ConvertText("sh", UpToFirstNul(WithTrailingSlash(folder)), NameRules::Posix).value();
    std::string text = "cd -- " + quoted + " || exit 1\n";

    output = UpToFirstNul(output);
    text.reserve(text.size() + output.size() + 8);
    for (size_t i = 0; i < output.size(); ++i) {
        // "\r\n" is a line end; a CR left before it would reach the commands' arguments.
        if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n') continue;
        text += output[i];
    }
    return text + "\npause\n";
}
