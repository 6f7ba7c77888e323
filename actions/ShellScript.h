// The POSIX shell's dialect of Run's command script: the Windows program's script without a
// drive line, with a quoted "cd", the output and "pause" (which the terminal's wrapper
// defines, framework/posix/RunInTerminal.h).
#pragma once
#include <string>
#include <string_view>

// The script's path in `folder`: the folder, a '/' unless it already ends with one (a doubled
// one at the start, "//", means something else to POSIX), and the name.
std::string ShellScriptPath(std::string_view folder, std::string_view scriptName);

// The script's lines, each ended by a line feed:
//   cd -- '<folder>/' || exit 1     the commands run in the folder or not at all
//   <the output up to its first NUL, each CR before a LF dropped>
//   <an empty line end>
//   pause
// The folder is one word of the shell in single quotes, where nothing is special, each "'"
// written as '\'' ; "--" keeps a folder starting with '-' a folder.
std::string ShellScriptText(std::string_view folder, std::string_view output);
