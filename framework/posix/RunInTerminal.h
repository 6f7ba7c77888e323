// Runs the command script in a terminal window and waits until its session is over, while
// the caller's event loop keeps the window painted. The Windows program waits on the
// console's interpreter the same way; on Linux the terminal is a program of the desktop's.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace txposix {

// The terminal to use and its option that takes the command: Debian's x-terminal-emulator
// when the PATH has it (its alternatives all take "-e command args..."), else xterm.
std::vector<std::string> DefaultTerminal();

// What the user is told when no terminal could be started, and where to get one.
inline constexpr char kNoTerminalMessage[] =
    "No terminal could be started, so nothing was run.\n\n"
    "Tarnix runs the commands in a terminal window (x-terminal-emulator, else xterm). "
    "Install one, for example the xterm package.";

enum class TerminalRun {
    Finished,       // the script's session started and ended
    CouldNotStart,  // the terminal is missing, failed, or never started the session
};

// `whileWaiting` is where a Qt back end lets its window repaint, e.g. with
// QCoreApplication::processEvents() while its input is dropped: as on Windows, the window
// takes no input until the run is over, and nothing may start a second run meanwhile.
//
// Writes nothing; runs the script at `scriptPath` (ShellScriptText's) through
// TerminalCommand in `terminal`, calls `whileWaiting` about every 20 ms until the session is
// over, then removes the script, as the Windows program deletes it after the run, whether or
// not the terminal could run it.
//
// When is it over? Some launchers return at once and leave the window to a server process
// (gnome-terminal), others end with the window (xterm), and a closed window kills the shell
// without a word. So the session itself tells: the wrapper holds a FIFO open from the
// terminal's shell, and the session has ended when the FIFO's last writer is gone. The run
// is over when that has happened and the launcher has ended too (it is our child and is
// reaped). A launcher that ends with a failure before the session starts, or a session that
// has not started `startLimit` after the launcher ended successfully, is CouldNotStart.
TerminalRun RunScriptInTerminal(const std::vector<std::string>& terminal, const std::string& scriptPath,
                                const std::function<void()>& whileWaiting,
                                std::chrono::milliseconds startLimit = std::chrono::seconds(30));

}  // namespace txposix
