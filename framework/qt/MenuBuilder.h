// Builds a QMenu from a menu template (framework/Resources.h), as the Windows build loads the same
// description from its resources, or from the menu a CMenu holds once it was loaded and changed.
#pragma once

#include <string>
#include <vector>

#include "framework/Resources.h"

class QMenu;
class QWidget;

namespace txqt {

// The property holding a control's or menu entry's resource id (an int).
inline constexpr char kResourceIdProperty[] = "txResourceId";

// One entry of a menu as a CMenu holds it: the template's entry, copied so that entries can be
// appended, and its check mark. An entry that was ever checked or cleared is checkable: it
// shows its state (an empty box when clear), as a toggle does in Qt.
struct MenuEntry {
    MenuItemTemplate::Kind kind;
    int id;
    std::string idName;  // empty for an entry the program appended
    std::string text;
    bool checkable = false;
    bool checked = false;
};

// A popup menu as a CMenu holds it between loading and showing.
struct MenuModel {
    std::string idName;
    std::string caption;
    std::vector<MenuEntry> entries;
};

MenuModel ModelOf(const MenuTemplate& menuTemplate);

// A new menu, owned by `parent`, with one action per entry in the model's order: its text
// the entry's label, its objectName the id's name, its data() and kResourceIdProperty the id,
// checkable and checked as the entry is. Separators stay separators, and a submenu is a child
// QMenu holding its entries. Labels keep their '&' mnemonics, as on Windows.
QMenu* BuildMenu(const MenuModel& model, QWidget* parent);
QMenu* BuildMenu(const MenuTemplate& menuTemplate, QWidget* parent);

}  // namespace txqt
