// Qt back end: the command script in the POSIX shell's dialect, run in a terminal.
#include <unistd.h>

#include <QCoreApplication>

#include "InputDiscarder.h"
#include "framework/RunScript.h"
#include "framework/posix/RunInTerminal.h"
#include "framework/posix/ShellScript.h"

// The shell reads the script's bytes as they are: names are bytes on Linux, so every line
// can be written and none is refused.
CScriptFile MakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output) {
    CScriptFile script;
    script.path = txposix::ShellScriptPath(folder, scriptName);
    script.bytes = txposix::ShellScriptText(folder, output);
    return script;
}

// The window keeps painting while the terminal runs, but its input is dropped as it comes
// (InputDiscarder.h): kept back, as Qt keeps the input that processEvents is told to exclude,
// it would be handled once the run is over.
ScriptRun RunScript(const std::string& scriptPath) {
    const txqt::InputDiscarder discarder;
    const txposix::TerminalRun run =
        txposix::RunScriptInTerminal(txposix::DefaultTerminal(), scriptPath, [] { QCoreApplication::processEvents(); });
    return run == txposix::TerminalRun::Finished ? ScriptRun::Finished : ScriptRun::NotStarted;
}

std::string ScriptNotStartedMessage() { return txposix::kNoTerminalMessage; }

bool DeleteScript(const std::string& scriptPath) { return ::unlink(scriptPath.c_str()) == 0; }
