// Modal dialogs built from a dialog template in the resources, with a message
// map, data exchange between members and controls, and command routing.
#pragma once
#include <map>

#include "framework/ExchangedText.h"
#include "framework/Wnd.h"

class CDataExchange;
class CDropFiles;

// Where a command came from, as the back end tells it: a control (a button
// clicked), an entry of a menu, or the keyboard (a shortcut key, or Enter
// and Escape for OK and cancel).
enum class CommandSource { Control, Menu, Accelerator };

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override = default;

    // Creates the window and runs its own message loop until EndDialog.
    // Returns the result given to EndDialog, or Failed if the window could not be created.
    virtual DialogResult DoModal();
    void EndDialog(DialogResult nResult);

    // Runs DoDataExchange: controls into members when bSaveAndValidate,
    // members into controls otherwise. Out of memory propagates as std::bad_alloc,
    // a text past the longest string as std::length_error.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    UINT GetHelpId() const override { return m_nIDTemplate; }

    // Message entry point, called by the platform back end, which also does
    // whatever the platform needs after a drop (releasing its data).
    void DispatchDropFiles(CDropFiles& drop);

    virtual BOOL OnInitDialog();  // writes the members into the controls
    // Routes a command from any source: to this dialog's message map, then
    // OK and cancel, then the application's map. FALSE when nothing took it.
    virtual BOOL OnCommand(UINT nID, CommandSource nSource);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();      // reads the controls, then ends the dialog
    virtual void OnCancel();  // ends the dialog

private:
    friend class CDataExchange;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_ended = false;
    DialogResult m_result = DialogResult::Cancel;
    // What the data exchange last exchanged with each box, by control id.
    std::map<UINT, ExchangedText> m_exchanged;
};
