// A popup menu as the shared descriptions in res/*.def give it: its entries in order, each a
// command with its resource id and label, a separator, or the start or end of a submenu (the
// entries between belong to it).
#pragma once

#include <vector>

namespace txqt {

struct MenuItemTemplate {
    enum class Kind { Command, Separator, SubmenuStart, SubmenuEnd };
    int id;              // 0 but for a command
    const char* idName;  // "ID_INSERT_PATH": becomes the action's objectName; "" but for a command
    const char* text;    // the label of a command or a submenu; "" otherwise
    Kind kind;
};

struct MenuTemplate {
    int id;
    const char* idName;
    const char* caption;
    std::vector<MenuItemTemplate> items;
};

// The "Insert special..." popup (IDR_INSERT_MENU), compiled from res/InsertMenu.def.
const MenuTemplate& InsertMenuTemplate();

}  // namespace txqt
