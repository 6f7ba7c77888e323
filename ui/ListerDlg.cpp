// The main dialog's handlers. Each gathers the state it needs from the
// controls and hands the work to the core or the actions.
#include "ui/ListerDlg.h"

#include <string>

#include "actions/DropReport.h"
#include "actions/DropWork.h"
#include "actions/RunOutput.h"
#include "actions/SaveOutput.h"
#include "core/FolderParts.h"
#include "core/NameList.h"
#include "core/Text.h"
#include "framework/Clipboard.h"
#include "framework/DataExchange.h"
#include "framework/Documents.h"
#include "framework/FileDialog.h"
#include "framework/FolderBrowser.h"
#include "framework/LongWork.h"
#include "framework/System.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "ui/InsertTable.h"

CListerDlg::CListerDlg() : CDialog(IDD_LISTER_DIALOG), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {
    m_strFormat = DefaultTemplate(TemplateLineEnd());
    m_nameRules = PlatformNameRules();
}

void CListerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INSERT_SPECIAL, m_btnInsert);
    DDX_Control(pDX, IDC_FORMAT, m_editFormat);
    DDX_Text(pDX, IDC_OUTPUT, m_strOutput);
    DDX_Text(pDX, IDC_FORMAT, m_strFormat);
    DDX_Check(pDX, IDC_UNIX_SLASHES, m_bUnixSlashes);
    DDX_Check(pDX, IDC_ALWAYS_ON_TOP, m_bAlwaysOnTop);
}

BEGIN_MESSAGE_MAP(CListerDlg, CDialog)
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_CLEAR, ClearList)
ON_BN_CLICKED(IDC_INSERT_SPECIAL, ShowInsertMenu)
ON_BN_CLICKED(IDC_COPY, CopyToClipboard)
ON_BN_CLICKED(IDC_SAVE, SaveList)
ON_BN_CLICKED(IDC_RUN, RunInFolder)
ON_BN_CLICKED(IDC_ALWAYS_ON_TOP, ApplyAlwaysOnTop)
ON_BN_CLICKED(IDC_WEB_HELP, OpenWebHelp)
ON_WM_SYSCOMMAND()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_OPTIONS_SORT_EACH_DROP, OnSortEachDrop)
ON_COMMAND(ID_OPTIONS_LIST_FOLDER_FILES, OnListFolderFiles)
END_MESSAGE_MAP()

BOOL CListerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    ApplyAlwaysOnTop();
    AddOptionsToSystemMenu();
    return TRUE;  // the first control in tab order, the output box, gets the focus
}

namespace {

NameList DroppedNames(const CDropFiles& drop) {
    NameList names;
    drop.ForEachName([&](std::string_view name) { names.Add(name); });
    return names;
}

// A template whose r part needs the drop's common folder, and nothing else of
// the files: the names are kept (compactly) only until the folder is known.
void AddWithCommonFolder(const CDropFiles& drop, ListState::Drop& batch, NameRules rules, DropReport& report) {
    NameList names = DroppedNames(drop);
    batch.SetCommonFolder(CommonFolder(names, rules));
    for (const std::string_view name : names)
        if (!batch.AddFile(name)) report.AddRefused(name);
}

// Facts, sorting or folders listed: the work off the window's thread, then the
// names added here in the order it found, each left out with its reason where
// its facts could not be had. False when the user cancelled: nothing added.
bool AddAfterWork(CWnd& window, const CDropFiles& drop, ListState::Drop& batch, NameRules rules,
                  const DropOptions& options, DropReport& report) {
    DropWork work(DroppedNames(drop), batch.Needs(), rules, options);
    const WorkEnd end = RunLongWork(
        window, AfxGetApp()->GetAppName(), [&work](CLongWork& progress) { work.Run(progress); }, DropWork::Describe,
        LongWorkMode::QueueDrops);
    if (end == WorkEnd::Cancelled) return false;
    work.AddTo(batch, report);
    return true;
}

}  // namespace

void CListerDlg::OnDropFiles(CDropFiles& drop) {
    UpdateData(TRUE);
    ListState::Drop batch(*this);
    DropReport report;
    const DropOptions options{m_bSortEachDrop == 1, m_bListFolderFiles == 1};
    if (NeedsDropWork(batch.Needs(), options)) {
        if (!AddAfterWork(*this, drop, batch, m_nameRules, options, report)) return;
    } else if (batch.Needs().relative) {
        AddWithCommonFolder(drop, batch, m_nameRules, report);
    } else {
        drop.ForEachName([&](std::string_view name) {
            if (!batch.AddFile(name)) report.AddRefused(name);
        });
    }
    UpdateData(FALSE);
    // The box was just given the output: copy it without reading it back.
    CopyOutputToClipboard();
    if (!report.Empty()) AfxMessageBox(report.Message(), MsgBoxIcon::Exclamation);
}

void CListerDlg::ClearList() {
    UpdateData(TRUE);
    Clear();
    UpdateData(FALSE);
}

void CListerDlg::CopyToClipboard() {
    UpdateData(TRUE);
    CopyOutputToClipboard();
}

void CListerDlg::CopyOutputToClipboard() { CopyTextToClipboard(*this, UpToFirstNul(m_strOutput)); }

void CListerDlg::ApplyAlwaysOnTop() {
    UpdateData(TRUE);
    SetTopMost(m_bAlwaysOnTop != 0);
}

void CListerDlg::OpenWebHelp() { OpenDocument(this, AfxGetApp()->GetManualPath()); }

void CListerDlg::ShowInsertMenu() {
    CRect button;
    m_btnInsert.GetWindowRect(&button);
    CMenu menu;
    if (menu.LoadMenu(IDR_INSERT_MENU)) {
        if (CMenu* popup = menu.GetSubMenu(0))
            popup->TrackPopupMenu(CMenu::TrackButtons::LeftOrRight, button.left, button.bottom, this);
    }
    menu.DestroyMenu();
}

// The Insert popup's entries are menu commands without map entries of their own.
BOOL CListerDlg::OnCommand(UINT nID, CommandSource nSource) {
    const std::string text = nSource == CommandSource::Menu ? InsertText(nID) : std::string();
    if (text.empty()) return CDialog::OnCommand(nID, nSource);
    InsertIntoFormat(text);
    return TRUE;
}

// Puts text in place of the template box's selection (or at its caret) and
// leaves the caret after it, in the box; the member follows the box.
void CListerDlg::InsertIntoFormat(const std::string& text) {
    UpdateData(TRUE);
    m_editFormat.SetFocus();
    m_editFormat.ReplaceSel(text);
    m_strFormat = m_editFormat.GetWindowText();
}

void CListerDlg::SaveList() {
    // The output as of the last reading of the controls: what was typed into
    // the box since then is not saved.
    CFileDialog dlg(FALSE, nullptr, nullptr, CFileDialog::kHideReadOnly, nullptr);
    if (dlg.DoModal() != DialogResult::Ok) return;
    const std::string path = dlg.GetPathName();
    const SaveResult result = SaveOutput(path, m_strOutput);
    if (result != SaveResult::Saved) MessageBox(SaveFailureMessage(result, path), "File write failure");
}

void CListerDlg::RunInFolder() {
    std::unique_ptr<CShellFolder> folder = BrowseForFolder(this, "Select the directory to execute the commands in");
    if (!folder) return;
    UpdateData(TRUE);
    const std::string path = folder->GetPath();
    // A shell folder with no file-system path (My Computer, say): nowhere to run.
    if (path.empty()) return;
    const RunMessage failure = RunFailureMessage(RunOutput(*this, path, m_strOutput));
    if (!failure.text.empty()) MessageBox(failure.text, failure.caption);
}

namespace {

// The window's options: their menu entries and the flags they switch.
struct Option {
    UINT id;
    int32_t ListState::*flag;
};
constexpr Option kOptions[] = {
    {ID_OPTIONS_SORT_EACH_DROP, &ListState::m_bSortEachDrop},
    {ID_OPTIONS_LIST_FOLDER_FILES, &ListState::m_bListFolderFiles},
};

}  // namespace

// The options below a separator in the window menu, where the window has one of its own
// (Windows); elsewhere the context menu alone holds them.
void CListerDlg::AddOptionsToSystemMenu() {
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    CMenu options;
    if (!pSysMenu || !options.LoadMenu(IDR_OPTIONS_MENU)) return;
    CMenu* popup = options.GetSubMenu(0);
    if (!popup) return;
    pSysMenu->AppendMenu(CMenu::kSeparator);
    for (int i = 0; i < popup->GetMenuItemCount(); ++i)
        pSysMenu->AppendMenu(CMenu::kString, popup->GetMenuItemID(i), popup->GetMenuString(i, CMenu::kByPosition));
    CheckOptions(*pSysMenu);
}

// The window menu's own commands go on to the system.
void CListerDlg::OnSysCommand(UINT nID, std::intptr_t lParam) {
    for (const Option& option : kOptions)
        if (nID == option.id) {
            ToggleOption(nID);
            return;
        }
    CDialog::OnSysCommand(nID, lParam);
}

// A right click on the window outside its boxes or on a button, or Shift+F10 or the Menu key
// on a button or check box (the point is then (-1, -1)): the options at the pointer, or below
// the control.
void CListerDlg::OnContextMenu(CWnd* pWnd, CPoint point) {
    if (point.x == -1 && point.y == -1) {
        CRect control;
        pWnd->GetWindowRect(&control);
        point = CPoint{control.left, control.bottom};
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_OPTIONS_MENU)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        CheckOptions(*popup);
        popup->TrackPopupMenu(CMenu::TrackButtons::LeftOrRight, point.x, point.y, this);
    }
}

void CListerDlg::OnSortEachDrop() { ToggleOption(ID_OPTIONS_SORT_EACH_DROP); }

void CListerDlg::OnListFolderFiles() { ToggleOption(ID_OPTIONS_LIST_FOLDER_FILES); }

// Switches an option; the window menu shows the new state at once, the context menu when it
// next opens.
void CListerDlg::ToggleOption(UINT nID) {
    for (const Option& option : kOptions)
        if (option.id == nID) this->*option.flag = this->*option.flag ? 0 : 1;
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) CheckOptions(*pSysMenu);
}

void CListerDlg::CheckOptions(CMenu& menu) {
    for (const Option& option : kOptions)
        menu.CheckMenuItem(option.id, CMenu::kByCommand | (this->*option.flag ? CMenu::kChecked : CMenu::kUnchecked));
}
