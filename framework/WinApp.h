// The application object: one global instance, started by the back end's
// entry point through InitInstance, named after the executable.
#pragma once
#include <string>

#include "framework/Wnd.h"

class CWinApp : public CCmdTarget {
public:
    CWinApp();  // registers this object as the application
    ~CWinApp() override;

    // Called once at start; the process ends when it returns.
    virtual BOOL InitInstance();

    // The executable's file name without its extension.
    const std::string& GetAppName() const { return m_strAppName; }
    // The manual: the file named like the executable with the extension ".html", beside it,
    // or m_strInstalledManual where the platform installs documentation.
    std::string GetManualPath() const;

    // An icon of the program's resources at the system's big-icon size; nullptr if missing.
    IconHandle LoadIcon(UINT nIDResource) const;

    // The Help command: opens the manual at the main window's topic, or says
    // "Failed to launch help." when that cannot be done.
    void OnHelp();

    // Kept for the classic start-up sequence: the controls already have the
    // platform's current look, so there is nothing to switch on.
    BOOL Enable3dControlsStatic() { return TRUE; }

    CWnd* m_pMainWnd = nullptr;
    // The installed program's manual, relative to the platform's documentation folder
    // ("app/Manual.html" for /usr/share/doc/app/Manual.html); empty: beside it only.
    std::string m_strInstalledManual;

    // Runs a handler; any exception inside it (out of memory, a text past the
    // longest string, anything else) ends that handler and shows "Out of
    // memory." owned by the main window, and the window goes on. Called by the
    // back end for every message it dispatches: nothing may escape into the
    // platform's message dispatch, which cannot unwind through its frames.
    template <class Handler>
    static void Guard(Handler&& handler) noexcept {
        Guard(handler, ReportOutOfMemory);
    }

    // The same with the report given: `report` runs once after a handler
    // threw. A report that throws in turn (no memory for the box) is dropped.
    template <class Handler, class Report>
    static void Guard(Handler&& handler, Report&& report) noexcept {
        bool failed = false;
        try {
            handler();
        } catch (...) {
            failed = true;
        }
        // Outside the handler's catch, so that its exception is freed before the report.
        if (!failed) return;
        try {
            report();
        } catch (...) {
        }
    }

    // Set by the back end's entry point before InitInstance.
    void SetModulePath(const std::string& path);

    DECLARE_MESSAGE_MAP()

private:
    static void ReportOutOfMemory();

    std::string m_strModulePath;
    std::string m_strAppName;
};

CWinApp* AfxGetApp();

// A message box captioned with the application's name and owned by its main window.
void AfxMessageBox(const std::string& text, MsgBoxIcon icon = MsgBoxIcon::None);
