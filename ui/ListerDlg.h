// The main window: drop target, output box, template box, options and the
// buttons that act on the output.
#pragma once
#include <cstdint>
#include <string>

#include "actions/DropWork.h"
#include "core/ListState.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/DropFiles.h"

class CListerDlg : public CDialog, protected ListState {
public:
    CListerDlg();

    // The window's options for the drops to come, as its options menu sets them.
    void SetDropOptions(const DropOptions& options) {
        m_bSortEachDrop = options.sortByName ? 1 : 0;
        m_bListFolderFiles = options.listFolderFiles ? 1 : 0;
    }

protected:
    BOOL OnCommand(UINT nID, CommandSource nSource) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnDropFiles(CDropFiles& drop);
    void ClearList();
    void ShowInsertMenu();
    void CopyToClipboard();
    void SaveList();
    void RunInFolder();
    void ApplyAlwaysOnTop();
    void OpenWebHelp();
    void OnSysCommand(UINT nID, std::intptr_t lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnSortEachDrop();
    void OnListFolderFiles();

    DECLARE_MESSAGE_MAP()

private:
    void InsertIntoFormat(const std::string& text);
    void CopyOutputToClipboard();
    void AddOptionsToSystemMenu();
    void ToggleOption(UINT nID);
    void CheckOptions(CMenu& menu);

    CButton m_btnInsert;
    CEdit m_editFormat;
    IconHandle m_hIcon;
};
