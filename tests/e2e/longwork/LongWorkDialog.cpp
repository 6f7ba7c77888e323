// The long-work test dialog: a program of the framework's own tests (not Tarnix) on the Win32
// back end. Its buttons run work of the length its edit box gives through RunLongWork in each
// mode; its drops are logged (and, with "Drops work too", run work of their own); the log box
// says what ran, in order, for the test that drives it from outside.
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/DropFiles.h"
#include "framework/LongWork.h"
#include "framework/WinApp.h"

#include "LongWorkIds.h"

namespace {

// Steps of 10 ms until `milliseconds` have passed or the work is cancelled: a file of 4 KiB
// done per step.
void Steps(CLongWork& work, int milliseconds) {
    const int steps = milliseconds / 10;
    work.AddTotal(static_cast<uint64_t>(steps), static_cast<uint64_t>(steps) * 4096);
    for (int i = 0; i < steps && !work.IsCancelled(); ++i) {
        work.SetCurrentName("C:\\data\\file-" + std::to_string(i) + ".bin");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        work.AddDone(1, 4096);
    }
}

ProgressText Describe(const CLongWork& work) {
    const WorkCounts counts = work.Counts();
    const int permille = counts.filesTotal ? static_cast<int>(counts.filesDone * 1000 / counts.filesTotal) : -1;
    return {
        std::to_string(counts.filesDone) + " of " + std::to_string(counts.filesTotal) + " steps\n" + work.CurrentName(),
        permille};
}

class CLongWorkDialog : public CDialog {
public:
    CLongWorkDialog() : CDialog(IDD_LONG_WORK_DIALOG) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        GetDlgItem(IDC_MILLISECONDS).SetWindowText("3000");
        return TRUE;
    }

    void OnWork() { Work(LongWorkMode::QueueDrops, "work"); }
    void OnWorkRefusing() { Work(LongWorkMode::RefuseDrops, "work, no drops"); }
    void OnWaitDiscarding() { Work(LongWorkMode::DiscardInput, "wait, no input"); }
    void OnWorkFailing() {
        Log("work that fails");
        RunLongWork(*this, "Working", [](CLongWork&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            throw std::bad_alloc();
        });
        Log("not reached");
    }
    void OnOption() { Log("option"); }
    void OnDropFiles(CDropFiles& drop) {
        std::string names;
        drop.ForEachName([&](std::string_view name) { names += (names.empty() ? "" : "|") + std::string(name); });
        Log("drop " + names);
        CButton dropsWork;
        dropsWork.m_hWnd = GetDlgItem(IDC_DROPS_WORK).GetSafeHwnd();
        if (dropsWork.GetCheck()) Work(LongWorkMode::QueueDrops, "drop's work");
    }

    DECLARE_MESSAGE_MAP()

private:
    void Work(LongWorkMode mode, const std::string& what) {
        Log(what);
        const int milliseconds = std::stoi("0" + GetDlgItem(IDC_MILLISECONDS).GetWindowText());
        const auto describe = mode == LongWorkMode::DiscardInput
                                  ? std::function<ProgressText(const CLongWork&)>()
                                  : std::function<ProgressText(const CLongWork&)>(Describe);
        const WorkEnd end = RunLongWork(
            *this, "Working", [milliseconds](CLongWork& work) { Steps(work, milliseconds); }, describe, mode);
        Log(end == WorkEnd::Finished ? "finished" : "cancelled");
    }
    void Log(const std::string& line) {
        CWnd log = GetDlgItem(IDC_LOG);
        log.SetWindowText(log.GetWindowText() + line + "\r\n");
    }
};

BEGIN_MESSAGE_MAP(CLongWorkDialog, CDialog)
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_WORK, OnWork)
ON_BN_CLICKED(IDC_WORK_REFUSING, OnWorkRefusing)
ON_BN_CLICKED(IDC_WAIT_DISCARDING, OnWaitDiscarding)
ON_BN_CLICKED(IDC_WORK_FAILING, OnWorkFailing)
ON_BN_CLICKED(IDC_OPTION, OnOption)
END_MESSAGE_MAP()

class CLongWorkApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CLongWorkDialog dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

CLongWorkApp theApp;

}  // namespace
