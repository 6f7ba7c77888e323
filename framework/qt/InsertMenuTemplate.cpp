// The Insert popup's template, expanded from the same description the Windows resource script
// compiles: no second copy of the menu exists.
#include "MenuTemplate.h"

#include "res/resource.h"

namespace txqt {

const MenuTemplate& InsertMenuTemplate() {
#define TX_MENU(id, caption) static const MenuTemplate menu{id, #id, caption, {
#define TX_MENU_ITEM(id, text) {id, #id, text, MenuItemTemplate::Kind::Command},
#define TX_MENU_SEPARATOR() {0, "", "", MenuItemTemplate::Kind::Separator},
#define TX_MENU_POPUP(text) {0, "", text, MenuItemTemplate::Kind::SubmenuStart},
#define TX_END_MENU_POPUP() {0, "", "", MenuItemTemplate::Kind::SubmenuEnd},
#define TX_END_MENU() \
    }                 \
    }                 \
    ;
#include "res/InsertMenu.def"
#undef TX_MENU
#undef TX_MENU_ITEM
#undef TX_MENU_SEPARATOR
#undef TX_MENU_POPUP
#undef TX_END_MENU_POPUP
#undef TX_END_MENU
    return menu;
}

}  // namespace txqt
