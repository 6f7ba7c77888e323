// Builds a QMenu from a menu template; see MenuBuilder.h.
#include "MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace txqt {

QMenu* BuildMenu(const MenuTemplate& menuTemplate, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(menuTemplate.caption), parent);
    menu->setObjectName(QString::fromUtf8(menuTemplate.idName));
    QMenu* current = menu;  // where the next entry goes: the menu or an open submenu
    for (const MenuItemTemplate& item : menuTemplate.items) {
        switch (item.kind) {
        case MenuItemTemplate::Kind::Separator: current->addSeparator(); break;
        case MenuItemTemplate::Kind::SubmenuStart: current = current->addMenu(QString::fromUtf8(item.text)); break;
        case MenuItemTemplate::Kind::SubmenuEnd: current = qobject_cast<QMenu*>(current->parentWidget()); break;
        case MenuItemTemplate::Kind::Command: {
            QAction* action = current->addAction(QString::fromUtf8(item.text));
            action->setObjectName(QString::fromUtf8(item.idName));
            action->setData(item.id);
            action->setProperty(kResourceIdProperty, item.id);
            break;
        }
        }
    }
    return menu;
}

}  // namespace txqt
