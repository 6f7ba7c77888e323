// The portable half of the application object: its name, its one command
// (Help) and the framework's own message boxes.
#include "framework/WinApp.h"

#include "core/FileNameParts.h"
#include "framework/Documents.h"
#include "framework/System.h"

#include <cstdio>

static CWinApp* g_app = nullptr;

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

void CWinApp::SetModulePath(const std::string& path) {
    m_strModulePath = path;
    const FileNameSplit split = FindSplit(path, PlatformNameRules());
    m_strAppName = path.substr(split.dirEnd, split.nameEnd - split.dirEnd);
}

std::string CWinApp::GetManualPath() const {
    const size_t nameEnd = FindSplit(m_strModulePath, PlatformNameRules()).nameEnd;
    return FindManual(m_strModulePath.substr(0, nameEnd) + ".html", m_strInstalledManual);
}

// Topics are numbered as dialog help contexts: 0x20000 plus the window's help id (a dialog's
// template id).
static std::string HelpTopic(const CWnd* mainWnd) {
    const UINT context = 0x20000 + (mainWnd ? mainWnd->GetHelpId() : 0);
    char topic[32];
    std::snprintf(topic, sizeof topic, "topic-%X", context);
    return topic;
}

void CWinApp::OnHelp() {
    if (!OpenManual(m_pMainWnd, GetManualPath(), HelpTopic(m_pMainWnd)))
        AfxMessageBox("Failed to launch help.", MsgBoxIcon::Exclamation);
}

void CWinApp::ReportOutOfMemory() { AfxMessageBox("Out of memory.", MsgBoxIcon::Exclamation); }

void AfxMessageBox(const std::string& text, MsgBoxIcon icon) {
    CWinApp* app = AfxGetApp();
    CWnd none;
    CWnd* owner = app && app->m_pMainWnd ? app->m_pMainWnd : &none;
    owner->MessageBox(text, app ? app->GetAppName() : std::string(), icon);
}
