// The registered dialogs, menus and icons, by id; see Resources.h.
#include "framework/Resources.h"

#include <map>

namespace {

// Function-local, so that a program may register from a static object's constructor.
std::map<UINT, const DialogTemplate*>& Dialogs() {
    static std::map<UINT, const DialogTemplate*> dialogs;
    return dialogs;
}

std::map<UINT, const MenuTemplate*>& Menus() {
    static std::map<UINT, const MenuTemplate*> menus;
    return menus;
}

std::map<UINT, const IconTemplate*>& Icons() {
    static std::map<UINT, const IconTemplate*> icons;
    return icons;
}

template <class Table>
const Table* Find(const std::map<UINT, const Table*>& tables, UINT id) {
    const auto found = tables.find(id);
    return found == tables.end() ? nullptr : found->second;
}

}  // namespace

void RegisterResources(std::initializer_list<const DialogTemplate*> dialogs,
                       std::initializer_list<const MenuTemplate*> menus,
                       std::initializer_list<const IconTemplate*> icons) {
    for (const DialogTemplate* dialog : dialogs) Dialogs()[static_cast<UINT>(dialog->id)] = dialog;
    for (const MenuTemplate* menu : menus) Menus()[static_cast<UINT>(menu->id)] = menu;
    for (const IconTemplate* icon : icons) Icons()[static_cast<UINT>(icon->id)] = icon;
}

const DialogTemplate* FindDialogResource(UINT id) { return Find(Dialogs(), id); }

const MenuTemplate* FindMenuResource(UINT id) { return Find(Menus(), id); }

const IconTemplate* FindIconResource(UINT id) { return Find(Icons(), id); }

const IconTemplate* ProgramIconResource() { return Icons().empty() ? nullptr : Icons().begin()->second; }
