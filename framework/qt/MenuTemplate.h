// A popup menu as the shared descriptions in res/*.def give it: its entries in order, each a
// command with its resource id and label, or a separator.
#pragma once

#include <vector>

namespace txqt {

struct MenuItemTemplate {
    int id;              // 0 for a separator
    const char* idName;  // "ID_INSERT_PATH": becomes the action's objectName; "" for a separator
    const char* text;    // "" for a separator
    bool separator;
};

struct MenuTemplate {
    int id;
    const char* idName;
    const char* caption;
    std::vector<MenuItemTemplate> items;
};

// The "Insert special..." popup (IDR_INSERT_MENU), compiled from res/InsertMenu.def.
const MenuTemplate& InsertMenuTemplate();

} // namespace txqt
