// "Run..." through the real folder browser and the script's console.
#include "RunFolder.h"

#include "CommonDialogs.h"
#include "ConsolePause.h"
#include "FolderBrowser.h"
#include "ProcessWindows.h"
#include "Wait.h"
#include "res/resource.h"

namespace e2e {

bool AcceptsDrops(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

HWND OpenRunBrowser(const TarnixProcess& tarnix) {
    if (!tarnix.Click(IDC_RUN)) return nullptr;
    return WaitForProcessWindow(tarnix.Pid(), "#32770", tarnix.MainWindow());
}

testing::AssertionResult ChooseRunFolder(const TarnixProcess& tarnix, const std::string& folder) {
    const HWND browser = OpenRunBrowser(tarnix);
    if (!browser) return testing::AssertionFailure() << "no folder browser";
    if (!SelectFolderInBrowser(tarnix.Process(), browser, folder))
        return testing::AssertionFailure() << folder << "; the tree shows "
                                           << FolderBrowserSelection(tarnix.Process(), browser).value_or("(nothing)");
    if (!ClickDialogButton(browser, IDOK) || !WaitUntil([&] { return !IsWindow(browser); }))
        return testing::AssertionFailure() << "the browser did not close on OK";
    return testing::AssertionSuccess();
}

bool SyncAfterRun(const TarnixProcess& tarnix) {
    return WaitUntil([&] { return AcceptsDrops(tarnix.MainWindow()); }) && tarnix.Sync();
}

testing::AssertionResult RunOutputIn(const TarnixProcess& tarnix, const std::string& folder, std::string* screen) {
    if (testing::AssertionResult chosen = ChooseRunFolder(tarnix, folder); !chosen) return chosen;
    if (!WaitUntil([&] { return FindCommandInterpreter(tarnix.Pid()) != 0; }))
        return testing::AssertionFailure() << "no cmd.exe started";
    const PauseAnswer answer = tarnix.AnswerPause();
    if (screen) *screen = answer.screen;
    if (!answer) return testing::AssertionFailure() << answer.failure << "\n" << answer.screen;
    if (!SyncAfterRun(tarnix)) return testing::AssertionFailure() << "the program did not come back after the script";
    return testing::AssertionSuccess();
}

}  // namespace e2e
