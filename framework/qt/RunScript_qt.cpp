// Qt back end: a command script in the POSIX shell's dialect, run in a terminal window.
#include <QCoreApplication>

#include "InputDiscarder.h"
#include "framework/RunScript.h"
#include "framework/WinApp.h"
#include "framework/posix/RunInTerminal.h"

// The window keeps painting while the terminal runs, but its input is dropped as it comes
// (InputDiscarder.h): kept back, as Qt keeps the input that processEvents is told to exclude,
// it would be handled once the run is over.
ScriptRun RunScript(const std::string& scriptPath) {
    const txqt::InputDiscarder discarder;
    const CWinApp* app = AfxGetApp();
    const std::string name = app && !app->GetAppName().empty() ? app->GetAppName() : std::string("script");
    const txposix::TerminalRun run = txposix::RunScriptInTerminal(txposix::DefaultTerminal(), name, scriptPath,
                                                                  [] { QCoreApplication::processEvents(); });
    return run == txposix::TerminalRun::Finished ? ScriptRun::Finished : ScriptRun::NoTerminal;
}
