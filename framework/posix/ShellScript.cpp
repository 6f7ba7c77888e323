// The Linux command script and the command that runs it; see ShellScript.h.
#include "framework/posix/ShellScript.h"

#include "core/QuoteTargets.h"
#include "core/Text.h"

namespace txposix {

namespace {

// The folder with one slash at its end, as the script's path and its cd line name it.
std::string WithTrailingSlash(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string ShellScriptPath(std::string_view folder, std::string_view name) {
    return WithTrailingSlash(folder).append(name);
}

std::string ShellQuoted(std::string_view bytes) {
    // A path or a prompt holds no NUL, the one byte a shell word refuses.
    return ConvertText("sh", UpToFirstNul(bytes), NameRules::Posix).value();
}

namespace {

// Runs in the terminal as: sh -c WRAPPER tarnix SCRIPT FIFO. The FIFO is closed for the
// script (3>&-) so that what the commands leave running cannot hold the session open.
std::string Wrapper() {
    return "exec 3>\"$2\" && printf s >&3\n"
           "pause() { printf '%s' " +
           ShellQuoted(kPausePrompt) +
           "; read -r _ || :; }\n"
           "(. \"$1\") 3>&-\n"
           "status=$?\n"
           "if [ \"$status\" -ne 0 ]; then printf '\\n[exit status %s]\\n' \"$status\"; pause; fi\n";
}

}  // namespace

std::string ShellScriptText(std::string_view folder, std::string_view output) {
    std::string text = "cd -- " + ShellQuoted(WithTrailingSlash(folder)) + " || exit 1\n";

    output = UpToFirstNul(output);
    text.reserve(text.size() + output.size() + 8);
    for (size_t i = 0; i < output.size(); ++i) {
        // "\r\n" is a line end; a CR left before it would reach the commands' arguments.
        if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n') continue;
        text += output[i];
    }
    return text + "\npause\n";
}

std::vector<std::string> TerminalCommand(const std::vector<std::string>& terminal, const std::string& scriptPath,
                                         const std::string& sessionFifo) {
    std::vector<std::string> command = terminal;
    command.insert(command.end(), {"/bin/sh", "-c", Wrapper(), "tarnix", scriptPath, sessionFifo});
    return command;
}

}  // namespace txposix
