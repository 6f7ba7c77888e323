// A window of the program: a thin handle wrapper. Every call on a window
// without a handle does nothing and reports nothing.
#pragma once
#include <string>
#include <string_view>

#include "framework/CmdTarget.h"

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

    // The resource id the window's help topic is numbered after (a dialog's template id),
    // 0 for a window without one: the application's Help opens the main window's topic.
    virtual UINT GetHelpId() const { return 0; }

    WindowHandle m_hWnd = nullptr;
};
