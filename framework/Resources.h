// A program's dialogs, menus and icons as data, handed to the layer by id: what a back end that
// does not read them from the executable (the Qt back end) builds its windows and menus from.
// The Win32 back end reads the same descriptions compiled into the program's .rc.
#pragma once
#include <initializer_list>
#include <vector>

#include "framework/Types.h"

// The control kinds of a dialog description.
enum class ControlKind {
    MULTI_EDIT,  // multi-line edit, both scroll bars, Enter makes a new line
    EDIT,        // one-line edit
    BUTTON,      // push button
    GROUP,       // a labelled frame
    CHECK,       // a check box that toggles itself
};

struct ControlTemplate {
    ControlKind kind;
    int id;              // IDC_STATIC (-1) for controls the code never addresses
    const char* idName;  // the resource id's name, "IDC_OUTPUT": the control's name in the back end
    const char* text;
    int x, y, cx, cy;  // dialog units
};

// A dialog: the caption, the font and every control in tab order.
struct DialogTemplate {
    int id;
    const char* idName;
    int cx, cy;  // the client area, in dialog units
    const char* caption;
    const char* fontName;
    int fontPoints;
    std::vector<ControlTemplate> controls;
};

// One entry of a menu: a command with its id and label, a separator, or the start or end of
// a submenu (the entries between belong to it).
struct MenuItemTemplate {
    enum class Kind { Command, Separator, SubmenuStart, SubmenuEnd };
    int id;              // 0 but for a command
    const char* idName;  // "ID_INSERT_PATH": the entry's name in the back end; "" but for a command
    const char* text;    // the label of a command or a submenu; "" otherwise
    Kind kind;
};

// A menu resource: a bar with one popup, captioned, holding the entries in order
// (CMenu::GetSubMenu(0) is the popup).
struct MenuTemplate {
    int id;
    const char* idName;
    const char* caption;
    std::vector<MenuItemTemplate> items;
};

// An icon: its square pictures at the sizes it comes in, each a file the back end reads (for
// the Qt back end, a path of Qt's resource system such as ":/icons/app-16.png").
struct IconTemplate {
    struct Picture {
        int size;  // pixels across and down
        const char* file;
    };
    int id;
    std::vector<Picture> pictures;
};

// Hands the layer a program's dialogs, menus and icons: from then on CDialog, CMenu and
// CWinApp::LoadIcon find each by its id. The tables are borrowed and must live as long as the
// program (static tables). An id registered again replaces the earlier table. A back end that
// reads its resources from the executable (Win32, from the .rc) does not look at them.
void RegisterResources(std::initializer_list<const DialogTemplate*> dialogs,
                       std::initializer_list<const MenuTemplate*> menus,
                       std::initializer_list<const IconTemplate*> icons = {});

// The registered dialog, menu or icon with this id; nullptr if none is.
const DialogTemplate* FindDialogResource(UINT id);
const MenuTemplate* FindMenuResource(UINT id);
const IconTemplate* FindIconResource(UINT id);

// The program's own icon, as Windows shows an executable's: the registered icon with the
// lowest id; nullptr if none is.
const IconTemplate* ProgramIconResource();
