// Builds a QMenu from a menu template (framework/Resources.h), as the Windows build loads the same
// description from its resources.
#pragma once

#include "framework/Resources.h"

class QMenu;
class QWidget;

namespace txqt {

// The property holding a control's or menu entry's resource id (an int).
inline constexpr char kResourceIdProperty[] = "txResourceId";

// A new menu, owned by `parent`, with one action per entry in the template's order: its text
// the entry's label, its objectName the id's name, its data() and kResourceIdProperty the id.
// Separators stay separators, and a submenu is a child QMenu holding its entries. Labels keep
// their '&' mnemonics, as on Windows.
QMenu* BuildMenu(const MenuTemplate& menuTemplate, QWidget* parent);

}  // namespace txqt
