// The platform's common Open and Save As dialogs.
#pragma once
#include <string>

#include "framework/Wnd.h"

class CFileDialog {
public:
    // Options, combined with |: no "Open as read-only" box; Save As asks
    // before it names a file that exists.
    enum Flags : UINT { kHideReadOnly = 1u << 0, kOverwritePrompt = 1u << 1 };

    // Save form when bOpenFileDialog is FALSE. Null texts mean none. The main
    // window owns the dialog and is disabled while it runs.
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                UINT dwFlags = kHideReadOnly | kOverwritePrompt, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // Ok when the user chose a file, Cancel otherwise.
    DialogResult DoModal();
    // The chosen full path, in UTF-8, at its full length.
    std::string GetPathName() const { return m_path; }

private:
    BOOL m_bOpen;
    std::string m_defExt, m_fileName, m_filter;
    UINT m_flags;
    CWnd* m_pParentWnd;
    std::string m_path;
};
