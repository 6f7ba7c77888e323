// The program's dialog, menu and icon tables; the dialog and the menu expanded from the
// descriptions the Windows resource script compiles: no second copy of the layout or the menu
// exists.
#include "ui/ResourceTables.h"

#include "res/resource.h"

const DialogTemplate& ListerDialogTemplate() {
#define TX_DIALOG(id, cx, cy, caption, font, points) \
    static const DialogTemplate dialog{id, #id, cx, cy, caption, font, points, {
#define TX_CONTROL(kind, id, text, x, y, cx, cy) {ControlKind::kind, id, #id, text, x, y, cx, cy},
#define TX_END_DIALOG() \
    }                   \
    }                   \
    ;
#include "res/ListerDialog.def"
#undef TX_DIALOG
#undef TX_CONTROL
#undef TX_END_DIALOG
    return dialog;
}

// The menus, each from its description: the same expansion for every one.
#define TX_MENU(id, caption)         \
    static const MenuTemplate menu { \
        id, #id, caption, {
#define TX_MENU_ITEM(id, text) {id, #id, text, MenuItemTemplate::Kind::Command},
#define TX_MENU_SEPARATOR() {0, "", "", MenuItemTemplate::Kind::Separator},
#define TX_MENU_POPUP(text) {0, "", text, MenuItemTemplate::Kind::SubmenuStart},
#define TX_END_MENU_POPUP() {0, "", "", MenuItemTemplate::Kind::SubmenuEnd},
#define TX_END_MENU() \
    }                 \
    }                 \
    ;

const MenuTemplate& InsertMenuTemplate() {
#include "res/InsertMenu.def"
    return menu;
}

const MenuTemplate& OptionsMenuTemplate() {
#include "res/OptionsMenu.def"
    return menu;
}

#undef TX_MENU
#undef TX_MENU_ITEM
#undef TX_MENU_SEPARATOR
#undef TX_MENU_POPUP
#undef TX_END_MENU_POPUP
#undef TX_END_MENU

const IconTemplate& MainIconTemplate() {
    static const IconTemplate icon{IDR_MAINFRAME,
                                   {{16, ":/icons/tarnix-16.png"},
                                    {32, ":/icons/tarnix-32.png"},
                                    {48, ":/icons/tarnix-48.png"},
                                    {64, ":/icons/tarnix-64.png"}}};
    return icon;
}
