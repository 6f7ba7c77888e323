// Builds a QMenu from a menu template or model; see MenuBuilder.h.
#include "MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace txqt {

MenuModel ModelOf(const MenuTemplate& menuTemplate) {
    MenuModel model{menuTemplate.idName, menuTemplate.caption, {}};
    model.entries.reserve(menuTemplate.items.size());
    for (const MenuItemTemplate& item : menuTemplate.items)
        model.entries.push_back(MenuEntry{item.kind, item.id, item.idName, item.text});
    return model;
}

QMenu* BuildMenu(const MenuModel& model, QWidget* parent) {
    auto* menu = new QMenu(QString::fromStdString(model.caption), parent);
    menu->setObjectName(QString::fromStdString(model.idName));
    QMenu* current = menu;  // where the next entry goes: the menu or an open submenu
    for (const MenuEntry& item : model.entries) {
        switch (item.kind) {
        case MenuItemTemplate::Kind::Separator: current->addSeparator(); break;
        case MenuItemTemplate::Kind::SubmenuStart: current = current->addMenu(QString::fromStdString(item.text)); break;
        case MenuItemTemplate::Kind::SubmenuEnd: current = qobject_cast<QMenu*>(current->parentWidget()); break;
        case MenuItemTemplate::Kind::Command: {
            QAction* action = current->addAction(QString::fromStdString(item.text));
            action->setObjectName(QString::fromStdString(item.idName));
            action->setData(item.id);
            action->setProperty(kResourceIdProperty, item.id);
            action->setCheckable(item.checkable);
            action->setChecked(item.checked);
            break;
        }
        }
    }
    return menu;
}

QMenu* BuildMenu(const MenuTemplate& menuTemplate, QWidget* parent) { return BuildMenu(ModelOf(menuTemplate), parent); }

}  // namespace txqt
