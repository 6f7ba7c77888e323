// The portable half of CDialog: data exchange and command routing. The entry
// points and the queue of drops are in DialogDispatch.cpp; creation and the
// modal loop live in the back end.
#include "framework/Dialog.h"

#include "framework/DataExchange.h"
#include "framework/WinApp.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::OnCommand(UINT id, CommandSource) {
    if (OnCmdMsg(id)) return TRUE;
    if (id == kIdOk) {
        OnOK();
        return TRUE;
    }
    if (id == kIdCancel) {
        OnCancel();
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id) ? TRUE : FALSE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(DialogResult::Ok);
}

void CDialog::OnCancel() { EndDialog(DialogResult::Cancel); }
