// The control classes the dialogs use: buttons and check boxes, edit boxes,
// and popup menus loaded from the program's resources.
#pragma once
#include <cstdint>
#include <string_view>

#include "framework/Wnd.h"

// A stamp of an edit box's text: it changes whenever the text changes.
using TextStamp = std::uint64_t;
// The stamp of a box whose changes the back end cannot follow.
constexpr TextStamp kNoTextStamp = 0;
// For a back end that follows a box's changes: a stamp never given before in this run, not
// even to another box, so that what the data exchange remembers of a box that is gone can
// never match another. Never kNoTextStamp.
TextStamp NewTextStamp();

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

    // Adds the UTF-8 text (which holds no NUL) at the end of the box's text,
    // at the cost of the new text alone, and leaves the box as replacing its
    // whole text would (SetWindowText): the caret at the start, nothing
    // selected, scrolled to the top left, nothing to undo.
    void AppendText(std::string_view text);

    // The stamp of the box's text as it is now. Every change gives a new one,
    // whoever makes it: the user (typing, pasting, undoing), this program,
    // another program or the accessibility interface. kNoTextStamp for a box
    // whose changes the back end does not follow.
    TextStamp GetTextStamp() const;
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
