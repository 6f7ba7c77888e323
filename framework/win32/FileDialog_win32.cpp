// Win32 back end: the common Save As and Open dialogs.
#include "framework/win32/Win32.h"
#include <commdlg.h>

#include "framework/FileDialog.h"
#include "framework/WinApp.h"
#include "framework/win32/Utf16.h"

// Room for the longest path Windows knows (the \\?\ form's 32,767 units):
// a chosen name is never cut.
static constexpr size_t kMaxPathUnits = 32768;

// Our options as the common dialog's flags.
static DWORD DialogFlags(UINT flags) {
    DWORD ofn = 0;
    if (flags & CFileDialog::kHideReadOnly) ofn |= OFN_HIDEREADONLY;
    if (flags & CFileDialog::kOverwritePrompt) ofn |= OFN_OVERWRITEPROMPT;
    return ofn;
}

DialogResult CFileDialog::DoModal() {
    std::wstring file = Widen(m_fileName);
    file.resize(kMaxPathUnits, L'\0');
    file.back() = L'\0';
    const std::wstring filter = Widen(m_filter), defExt = Widen(m_defExt);
    CWnd* owner = m_pParentWnd ? m_pParentWnd : (AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner ? static_cast<HWND>(owner->m_hWnd) : nullptr;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
    ofn.Flags = DialogFlags(m_flags) | OFN_EXPLORER | OFN_ENABLESIZING;

    const BOOL ok = m_bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    if (!ok) return DialogResult::Cancel;
    m_path = Narrow(file.c_str());
    return DialogResult::Ok;
}
