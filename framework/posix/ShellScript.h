// The command script "Run..." writes on Linux, and the command that runs it in a terminal
// window. The script keeps the Windows program's name and lines, in the POSIX shell's
// dialect: no drive line, a quoted "cd", the output, "pause".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace txposix {

constexpr char kShellScriptName[] = "tarnixtemp.bat";

// The script's path in `folder`: the folder, a '/' unless it already ends with one (a doubled
// one at the start, "//", means something else to POSIX), and the name.
std::string ShellScriptPath(std::string_view folder, std::string_view name = kShellScriptName);

// `bytes` as one word of the POSIX shell: in single quotes, where nothing is special, each
// "'" written as '\'' (end the quotes, a quoted quote, quotes again). Any byte may appear;
// a NUL cannot reach a shell and is not expected.
std::string ShellQuoted(std::string_view bytes);

// The script's lines, each ended by a line feed:
//   cd -- '<folder>/' || exit 1     the commands run in the folder or not at all
//   <the output up to its first NUL, each CR before a LF dropped>
//   <an empty line end>
//   pause
// "pause" is the wrapper's (TerminalCommand); "--" keeps a folder starting with '-' a folder.
std::string ShellScriptText(std::string_view folder, std::string_view output);

// The prompt of the wrapper's "pause"; it then waits for Enter (a line) or the end of input.
constexpr char kPausePrompt[] = "Press Enter to continue...";

// The command line that runs the script in a terminal: `terminal` (the emulator and its
// option that takes the command, e.g. {"xterm", "-e"}), then /bin/sh running the wrapper
// with the script's path and `sessionFifo`. The wrapper opens the FIFO for writing and writes
// one byte first, so that the runner can tell when the session starts and, by the FIFO's
// end, when it ends, whatever the terminal's launcher does; defines pause; runs the script
// in a subshell without the FIFO; and pauses once more when the script ended with a failure
// (a "cd" that failed, a syntax error), so that its message stays readable.
std::vector<std::string> TerminalCommand(const std::vector<std::string>& terminal, const std::string& scriptPath,
                                         const std::string& sessionFifo);

}  // namespace txposix
