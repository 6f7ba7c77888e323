// Running a command script through the system's command interpreter: on Windows cmd.exe in
// a console, on Linux the POSIX shell in a terminal window. What the script says, where it is
// written and when it is deleted is the calling program's.
#pragma once
#include <string>

// How a run ended.
enum class ScriptRun {
    Finished,    // the interpreter ran the script and ended (the user answered its final pause)
    NotStarted,  // the interpreter could not be started (Windows, where it is part of the system)
    NoTerminal,  // no terminal window could be started to run it in (Linux): nothing ran
};

// Runs the script at scriptPath, written in PlatformScriptDialect's dialect (System.h),
// through the system's command interpreter and waits until it ends; the path reaches the
// interpreter as one argument whatever it holds, and no start-up commands of the user's run
// first (Windows' AutoRun). The script may end with `pause`: cmd's own, or on Linux one the
// terminal's wrapper defines (it waits for Enter). Writes and deletes nothing.
//
// Blocks the calling thread for as long as the user takes, and touches no window: call it as
// the work of RunLongWork (LongWork.h), in LongWorkMode::DiscardInput, so that the window
// keeps painting while the input made at it and the drops onto it are dropped.
ScriptRun RunScript(const std::string& scriptPath);
