// POSIX back end: a command script in the POSIX shell's dialect, run in a terminal window.
#include "framework/RunScript.h"
#include "framework/WinApp.h"
#include "framework/posix/RunInTerminal.h"

// On the long work's worker (RunScript.h): the terminal is waited for here, with nothing to do
// meanwhile, while the window's thread keeps the window painted and drops its input.
ScriptRun RunScript(const std::string& scriptPath) {
    const CWinApp* app = AfxGetApp();
    const std::string name = app && !app->GetAppName().empty() ? app->GetAppName() : std::string("script");
    const txposix::TerminalRun run = txposix::RunScriptInTerminal(txposix::DefaultTerminal(), name, scriptPath, {});
    return run == txposix::TerminalRun::Finished ? ScriptRun::Finished : ScriptRun::NoTerminal;
}
