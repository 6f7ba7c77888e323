// A window of the program: a thin handle wrapper. Every call on a window
// without a handle does nothing and reports nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/CmdTarget.h"
#include "framework/LongWorkMode.h"

class CMenu;

// The icon of a message box; every box has one OK button.
enum class MsgBoxIcon { None, Exclamation };

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    explicit CWnd(WindowHandle h) : m_hWnd(h) {}

    WindowHandle GetSafeHwnd() const { return m_hWnd; }

    // A wrapper for the child control with this id (no handle if none).
    CWnd GetDlgItem(UINT id) const;

    // The whole text, in UTF-8, with no length limit.
    std::string GetWindowText() const;
    size_t GetWindowTextLength() const;
    // Replaces the whole text. A NUL byte ends the text, as in any C string.
    void SetWindowText(const std::string& text);

    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void SetFocus();
    // The window's icon: the big one is also what the back end shows for the
    // window minimised and while it is dragged.
    void SetIcon(IconHandle icon, BOOL bBigIcon);
    // Puts the window into the topmost band or takes it out; position and size stay.
    void SetTopMost(BOOL bTopMost);
    // A modal message box owned by this window, with an OK button; returns
    // when the user closed it.
    void MessageBox(const std::string& text, const std::string& caption, MsgBoxIcon icon = MsgBoxIcon::None);

    // The window menu (Alt+Space, the icon in the caption), borrowed: the window owns it and
    // the object stays valid while this CWnd lives; what is appended to it shows from then on
    // and its entries reach OnSysCommand. bRevert TRUE puts the system's own menu back and
    // returns nullptr. nullptr also where the window manager owns the window menu (Linux), or
    // for a window without one.
    CMenu* GetSystemMenu(BOOL bRevert);

    // The resource id the window's help topic is numbered after (a dialog's template id),
    // 0 for a window without one: the application's Help opens the main window's topic.
    virtual UINT GetHelpId() const { return 0; }

    // Long work (RunLongWork) begins and ends for a handler of this window: a window that
    // dispatches its own input (a dialog) takes it as `mode` says meanwhile and sets `cancel`
    // when the user asks the work to stop. Calls nest; each End ends the latest Begin. A plain
    // window does nothing.
    virtual void BeginLongWork(std::atomic<bool>& /*cancel*/, LongWorkMode /*mode*/) {}
    virtual void EndLongWork() {}

    WindowHandle m_hWnd = nullptr;

protected:
    // The default handling of a system command (ON_WM_SYSCOMMAND): moving, sizing, minimising,
    // closing, opening the window menu from the keyboard. A handler calls it for every command
    // it does not take itself, with the nID and lParam it was given; it returns once the system
    // has done it (a move or the window menu returns when the user ends it).
    void OnSysCommand(UINT nID, std::intptr_t lParam);

private:
    std::shared_ptr<CMenu> m_pSystemMenu;  // GetSystemMenu's wrapper; copies share it
};
