// The control classes the dialogs use: buttons and check boxes, edit boxes,
// and popup menus loaded from the program's resources.
#pragma once
#include <cstdint>
#include <string>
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

// A menu loaded from the resources, or one a window owns (CWnd::GetSystemMenu). The object
// that loaded a menu owns it and destroys it in DestroyMenu or its destructor; a sub-menu and
// a window's menu are borrowed.
class CMenu {
public:
    // Which mouse buttons choose an entry of a popup.
    enum class TrackButtons { Left, LeftOrRight };
    // How an entry is added, checked or found: one of each group, or'ed together.
    enum Flags : UINT {
        kString = 0,            // a command with a label
        kSeparator = 1u << 0,   // a line between entries
        kUnchecked = 0,         // no check mark
        kChecked = 1u << 1,     // a check mark before the label
        kByCommand = 0,         // the entry is named by its command id (submenus searched too)
        kByPosition = 1u << 2,  // the entry is named by its position, from 0
    };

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

    // Adds an entry at the end: a command (kString, its id and UTF-8 label, '&' before its
    // mnemonic letter), checked or not, or a separator (kSeparator: no id, no label). FALSE
    // when there is no menu or the system refused.
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const std::string& label = std::string());
    // Sets or clears an entry's check mark (kChecked or kUnchecked, with kByCommand or
    // kByPosition). Returns the entry's previous state (kChecked or kUnchecked), or -1 when
    // there is no such entry.
    int CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    // The entries at this level (a submenu counts as one); -1 when there is no menu.
    int GetMenuItemCount() const;
    // The command id of the entry at nPos; 0 for a separator, (UINT)-1 for a submenu or no entry.
    UINT GetMenuItemID(int nPos) const;
    // An entry's label in UTF-8, its '&' kept; empty when there is no such entry.
    std::string GetMenuString(UINT nIDItem, UINT nFlags) const;

private:
    friend class CWnd;  // GetSystemMenu hands out the window's menu

    void* m_hMenu = nullptr;
    bool m_owned = false;
    CMenu* m_sub = nullptr;
};
