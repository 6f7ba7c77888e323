// Run: the output's lines as commands in a folder the user chose, through the system's
// command interpreter. The script's text, its name, writing it, running it and deleting it
// are here; what needs the platform (its code page, starting the interpreter or a terminal
// and waiting for it) is the layer's (framework/RunScript.h, framework/CodePage.h).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/System.h"

class CWnd;

// The script's name, in the chosen folder, on every system: the Windows program's.
constexpr char kScriptName[] = "tarnixtemp.bat";

// The target of the template's quoted forms (%[TARGET:PARTS]) that the platform's
// interpreter reads: "cmd" or "sh".
const char* ScriptQuoteTarget();

// One line of the script (no line end) in the encoding the interpreter reads; false when a
// character does not fit it.
using LineEncoder = std::function<bool(std::string_view line, std::string& encoded)>;

// A command script made for an interpreter, not yet written.
struct CommandScript {
    std::string path;   // in the folder, named kScriptName
    std::string bytes;  // the whole file, in the interpreter's encoding and line ends
    // Set when the script is refused (bytes then empty): the first line, as UTF-8 without its
    // line end, holding a character the interpreter cannot read.
    std::optional<std::string> unreadableLine;
};

// The script for folder in the dialect's form (CmdScript.h, ShellScript.h): it enters the
// folder, and runs nothing if it cannot; runs the output's lines (up to its first NUL) as
// commands there; then waits for a key. Each line goes through encode; cmd's lines end in
// CR LF. A line the interpreter could not read whole is never written in another form (a
// look-alike would name another file): the whole script is refused instead.
CommandScript MakeCommandScript(const std::string& folder, std::string_view output, ScriptDialect dialect,
                                const LineEncoder& encode);

enum class RunResult {
    Ran,          // written, run and deleted
    CannotOpen,   // the script cannot be created in the folder: nothing ran
    WriteFailed,  // the script could not be written whole: removed, nothing ran
    Unreadable,   // a line the interpreter cannot read: nothing written, nothing ran
    NotStarted,   // the interpreter could not be started: the script deleted
    NoTerminal,   // no terminal window to run it in (Linux): nothing ran, the script deleted
};

struct RunOutcome {
    RunResult result;
    std::string scriptPath;
    std::string unreadableLine;  // Unreadable: the line, as MakeCommandScript names it
};

// Writes the output as the platform's script (kScriptName in folder, replacing a file of that
// name), runs it through the interpreter in that folder and waits (RunScript), then deletes
// it, whether or not it ran. A failed write removes what was written. The wait is long work
// of `owner`'s that takes no input (LongWorkMode::DiscardInput): the window keeps painting,
// the clicks and keys made at it are dropped, and it refuses drops until the run is over.
RunOutcome RunOutput(CWnd& owner, const std::string& folder, std::string_view output);

// The message box a failed run shows; an empty text where nothing is said: a script that
// cannot be created, or an interpreter the system failed to start (it is part of Windows).
struct RunMessage {
    std::string caption;
    std::string text;
};
RunMessage RunFailureMessage(const RunOutcome& outcome);
