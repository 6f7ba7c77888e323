// Builds a QMenu from a menu template; see MenuBuilder.h.
#include "MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace txqt {

QMenu* BuildMenu(const MenuTemplate& menuTemplate, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromUtf8(menuTemplate.caption), parent);
    menu->setObjectName(QString::fromUtf8(menuTemplate.idName));
    for (const MenuItemTemplate& item : menuTemplate.items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromUtf8(item.idName));
        action->setData(item.id);
        action->setProperty(kResourceIdProperty, item.id);
    }
    return menu;
}

} // namespace txqt
