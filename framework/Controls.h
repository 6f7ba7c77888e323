// The control classes the dialogs use: buttons and check boxes, edit boxes,
// and popup menus loaded from the program's resources.
#pragma once
#include "framework/Wnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;  // 0 clear, 1 checked
    void SetCheck(int nCheck);
};

class CEdit : public CWnd {
public:
    // Puts the UTF-8 text (up to its first NUL) in place of the selection, or
    // at the caret when nothing is selected. The caret ends just after the new
    // text, nothing selected, scrolled into view.
    void ReplaceSel(const std::string& text);
};

// A menu loaded from the resources. The object that loaded a menu owns it
// and destroys it in DestroyMenu or its destructor; a sub-menu is borrowed.
class CMenu {
public:
    // Which mouse buttons choose an entry of a popup.
    enum class TrackButtons { Left, LeftOrRight };

    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT nIDResource);
    // The popup at position nPos; valid while this menu lives. nullptr if none.
    CMenu* GetSubMenu(int nPos);
    // Shows the popup with its top-left corner at (x, y) in screen coordinates
    // and waits for the choice, which reaches pOwner as a menu command.
    BOOL TrackPopupMenu(TrackButtons nButtons, int x, int y, CWnd* pOwner);
    BOOL DestroyMenu();

private:
    void* m_hMenu = nullptr;
    bool m_owned = false;
    CMenu* m_sub = nullptr;
};
