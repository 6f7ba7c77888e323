// cmd.exe's dialect of Run's command script: what it takes to make the
// interpreter enter exactly the chosen folder and run the output there.
#include "actions/CmdScript.h"

#include "core/FileNameParts.h"
#include "core/Text.h"

std::string CmdScriptPath(const std::string& folder, std::string_view scriptName) {
    return (folder + '\\').append(scriptName);
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 8);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A directory with no drive that starts with two separators: \\server\share\...
bool IsNetworkDirectory(const FileNameParts& parts) {
    const std::string& dir = parts.m_szDir;
    return parts.m_szDrive.empty() && dir.size() >= 2 && IsSeparator(dir[0]) && IsSeparator(dir[1]);
}

// The directory in double quotes, its "%" doubled: inside quotes the
// interpreter takes every other character as it is, but still expands
// variables.
std::string Quoted(const std::string& dir) {
    std::string quoted = "\"";
    for (const char c : dir) {
        quoted += c;
        if (c == '%') quoted += '%';
    }
    return quoted + "\"";
}

// cmd parses a script's lines: in "cd \a^b\" the caret escapes the b and the
// commands would run in \ab\; "&", "|", "<", ">" split the line and "%"
// expands variables. A directory holding any of them is quoted so that cd
// goes to the chosen folder and nowhere else; other directories are written
// as they are.
std::string CdArgument(const std::string& dir) {
    for (char c : dir)
        if (c == '%' || c == '^' || c == '&' || c == '|' || c == '<' || c == '>') return Quoted(dir);
    return dir;
}

// The interpreter refuses a network path as its current folder; pushd maps the
// share to a free drive letter and enters it. If it cannot, no command may run
// (they would act on the files of another folder), so the script says so,
// waits for a key and ends. pushd sets the error level to 1 when it fails, and
// the level is 0 before it, as the interpreter runs nothing before the script
// (Wine's "||" fires even after a pushd that succeeded, so the level is read).
// The message holds no character cmd would parse.
constexpr char kCannotEnter[] =
    "\nif errorlevel 1 (echo The folder cannot be entered, so none of the commands were run.& pause& exit /b 1)\n";

}  // namespace

std::string CmdScriptText(const std::string& folder, std::string_view output) {
    // A last component makes the whole folder count as the directory.
    FileNameParts parts;
    parts.m_szFullName = folder + "\\dummy";
    SplitFullName(parts, NameRules::Windows);

    const bool network = IsNetworkDirectory(parts);
    std::string text;
    if (!parts.m_szDrive.empty()) text += parts.m_szDrive + "\n";
    if (network)
        text += "pushd " + Quoted(parts.m_szDir) + kCannotEnter;
    else
        text += "cd " + CdArgument(parts.m_szDir) + "\n";
    text += UpToFirstNul(output);
    text += network ? "\npopd\npause\n" : "\npause\n";
    return text;
}
