// Running a command script through the system's command interpreter, and the script itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whether the interpreter ran a script.
enum class ScriptRun { Finished, NotStarted };

// Runs the script written from MakeCommandScript through the system's
// command interpreter and waits until it ends (the user answered its final
// wait for a key); the path reaches the interpreter as one argument whatever
// it holds, and no start-up commands of the user's run first (Windows'
// AutoRun). The window takes no input meanwhile: clicks and keys made while
// the script runs are dropped, not handled afterwards. NotStarted when no
// interpreter could be started: nothing ran.
ScriptRun RunScript(const std::string& scriptPath);
// What to tell the user when a script could not be started, or an empty text
// where the platform reports nothing (Windows: the interpreter is part of the
// system).
std::string ScriptNotStartedMessage();
// Deletes the script file itself (never through the interpreter, whose
// current folder a start-up command may have moved). False on failure.
bool DeleteScript(const std::string& scriptPath);

// A command script made for the system's command interpreter, not yet written.
struct CScriptFile {
    std::string path;   // where it goes: in the folder, under the name asked for
    std::string bytes;  // the whole file, in the interpreter's encoding and line ends
    // Set when the script is refused (bytes then empty): the first line, as
    // UTF-8 without its line end, holding a character the interpreter cannot read.
    std::optional<std::string> unreadableLine;
};

// Makes the script scriptName in folder, in the interpreter's own dialect: it
// enters folder, and runs nothing if it cannot; runs the output's lines (up to
// its first NUL) as commands there; then waits for a key. A line the
// interpreter could not read whole is never written in another form (a
// look-alike would name another file): the whole script is refused instead.
// Writes nothing; RunScript runs the written file.
CScriptFile MakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output);
