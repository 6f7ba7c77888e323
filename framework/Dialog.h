// Modal dialogs built from a dialog template in the resources, with a message
// map, data exchange between members and controls, and command routing.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

    // Entry points called by the back end, each running its handler under the handlers'
    // guard (CWinApp::Guard). While a handler of this dialog runs long work (RunLongWork),
    // they do what its mode says: commands are held, except that cancel (Escape) cancels the
    // work; drops are copied and queued, or refused; a request to close cancels the work and
    // closes the dialog once the running handler has returned (queued drops are then
    // dropped). Queued drops are handled in order as soon as the handler that ran the work
    // has returned. The back end does whatever the platform needs after a drop (releasing its
    // data): the queue holds copies of the names.
    BOOL DispatchCommand(UINT nID, CommandSource nSource);
    void DispatchDropFiles(CDropFiles& drop);
    // A request to close the window (its close box, Alt+F4, the window manager): cancel.
    void DispatchClose();
    // A system command (an entry of the window menu, or the system's own: move, minimise,
    // close...) to the map's ON_WM_SYSCOMMAND handler, which does the default handling itself
    // for what it does not take. FALSE when no handler ran: the back end does the default
    // handling. While long work runs no handler runs, so the window can still be moved.
    BOOL DispatchSysCommand(UINT nID, std::intptr_t lParam);
    // A context menu asked for in the window's client area, on pWnd (this dialog or a control
    // without a menu of its own) at point, in screen coordinates, or (-1, -1) from the
    // keyboard: to the map's ON_WM_CONTEXTMENU handler. FALSE when none ran (none in the map,
    // or long work runs): the back end does the default handling.
    BOOL DispatchContextMenu(CWnd* pWnd, CPoint point);

    // While long work runs: held commands, queued or refused drops, a deferred close. End
    // returns to the state Begin replaced and, outside any handler, handles the drops queued
    // meanwhile.
    void BeginLongWork(std::atomic<bool>& cancel, LongWorkMode mode) override;
    void EndLongWork() override;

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

    struct LongWorkState {
        std::atomic<bool>* cancel = nullptr;  // set: the work's cancel flag; null: none runs
        LongWorkMode mode{};
    };
    void RunHandler(const std::function<void()>& handler);
    void AfterHandlers();
    void HandleDrop(CDropFiles& drop);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_ended = false;
    DialogResult m_result = DialogResult::Cancel;
    // What the data exchange last exchanged with each box, by control id.
    std::map<UINT, ExchangedText> m_exchanged;

    LongWorkState m_longWork;                    // the long work a handler of this dialog waits for
    std::vector<LongWorkState> m_outerLongWork;  // the states nested long work replaced
    int m_nRunningHandlers = 0;                  // handlers entered and not yet returned
    bool m_bHoldDrops = false;                   // a running handler ran long work: drops wait for it
    bool m_bCloseAfterHandler = false;
    bool m_bRunningQueue = false;
    std::deque<std::vector<std::string>> m_queuedDrops;
};
