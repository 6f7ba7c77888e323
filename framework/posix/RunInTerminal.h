// Runs a POSIX shell script in a terminal window and waits until its session is over. The
// layer's RunScript calls it on a long work's worker, while the window's thread keeps the
// window painted, as the Windows back end waits there on the console's interpreter; on Linux
// the terminal is a program of the desktop's.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace txposix {

// The terminal to use and its option that takes the command: Debian's x-terminal-emulator
// when the PATH has it (its alternatives all take "-e command args..."), else xterm.
std::vector<std::string> DefaultTerminal();

enum class TerminalRun {
    Finished,       // the script's session started and ended
    CouldNotStart,  // the terminal is missing, failed, or never started the session
};

// Writes and deletes nothing; runs the script at `scriptPath` through TerminalCommand in
// `terminal`, and calls `whileWaiting` (unless empty) about every 20 ms until the session is
// over, on the calling thread. `name` is the program's: the shell reports itself by it in its
// messages, and the session's temporary folder starts with it.
//
// When is it over? Some launchers return at once and leave the window to a server process
// (gnome-terminal), others end with the window (xterm), and a closed window kills the shell
// without a word. So the session itself tells: the wrapper holds a FIFO open from the
// terminal's shell, and the session has ended when the FIFO's last writer is gone. The run
// is over when that has happened and the launcher has ended too (it is our child and is
// reaped). A launcher that ends with a failure before the session starts, or a session that
// has not started `startLimit` after the launcher ended successfully, is CouldNotStart.
TerminalRun RunScriptInTerminal(const std::vector<std::string>& terminal, const std::string& name,
                                const std::string& scriptPath, const std::function<void()>& whileWaiting,
                                std::chrono::milliseconds startLimit = std::chrono::seconds(30));

// The prompt of the wrapper's "pause"; it then waits for Enter (a line) or the end of input.
constexpr char kPausePrompt[] = "Press Enter to continue...";

// The command line that runs the script in a terminal: `terminal` (the emulator and its
// option that takes the command, e.g. {"xterm", "-e"}), then /bin/sh running the wrapper as
// `name` with the script's path and `sessionFifo`. The wrapper opens the FIFO for writing
// and writes one byte first, so that the runner can tell when the session starts and, by the
// FIFO's end, when it ends, whatever the terminal's launcher does; defines pause (a script
// ends with it, as cmd's does); runs the script in a subshell without the FIFO; and pauses
// once more when the script ended with a failure (a "cd" that failed, a syntax error), so
// that its message stays readable.
std::vector<std::string> TerminalCommand(const std::vector<std::string>& terminal, const std::string& name,
                                         const std::string& scriptPath, const std::string& sessionFifo);

}  // namespace txposix
