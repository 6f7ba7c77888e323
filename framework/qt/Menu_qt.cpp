// Qt back end of CMenu: the menu template registered under its id (framework/Resources.h),
// copied at loading into a model that entries can be appended to and checked in, and shown as
// a QMenu built from it; the chosen entry reaches the owner as a menu command once the popup
// has closed, as Windows posts it.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "MenuBuilder.h"
#include "Window_qt.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

using txqt::MenuEntry;
using txqt::MenuModel;
using Kind = MenuItemTemplate::Kind;

namespace {

MenuModel* Model(void* handle) { return static_cast<MenuModel*>(handle); }

// The entry that a position (at the popup's own level: a submenu is one entry) or a command id
// (submenus searched too, as Windows does) names; nullptr if none.
MenuEntry* FindEntry(MenuModel& model, UINT nID, UINT nFlags) {
    int depth = 0, position = 0;
    for (MenuEntry& entry : model.entries) {
        if (nFlags & CMenu::kByPosition) {
            if (entry.kind == Kind::SubmenuEnd) {
                if (--depth == 0) ++position;
                continue;
            }
            if (depth == 0 && position == static_cast<int>(nID)) return &entry;
            if (entry.kind == Kind::SubmenuStart)
                ++depth;
            else if (depth == 0)
                ++position;
        } else if (entry.kind == Kind::Command && entry.id == static_cast<int>(nID)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

// The loaded object stands for the bar, holding one popup: the model, which GetSubMenu(0)
// lends. Entries are added to and counted in the popup.
BOOL CMenu::LoadMenu(UINT nIDResource) {
    DestroyMenu();
    const MenuTemplate* menu = FindMenuResource(nIDResource);
    if (!menu) return FALSE;
    m_hMenu = new MenuModel(txqt::ModelOf(*menu));
    m_owned = true;
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) {
    if (!m_hMenu || !m_owned || nPos != 0) return nullptr;
    if (!m_sub) {
        m_sub = new CMenu;
        m_sub->m_hMenu = m_hMenu;
    }
    return m_sub;
}

BOOL CMenu::TrackPopupMenu(TrackButtons, int x, int y, CWnd* pOwner) {
    if (!m_hMenu || !pOwner || !pOwner->m_hWnd) return FALSE;
    QWidget* owner = txqt::W(pOwner->m_hWnd);
    QMenu* popup = txqt::BuildMenu(*Model(m_hMenu), owner);
    const QAction* chosen = popup->exec(QPoint(x, y));
    const int id = chosen ? chosen->data().toInt() : 0;
    delete popup;
    auto* dialog = dynamic_cast<CDialog*>(pOwner);
    if (id <= 0 || !dialog) return chosen != nullptr;
    QPointer<QWidget> alive(owner);
    QTimer::singleShot(0, owner, [alive, dialog, id] {
        if (alive) CWinApp::Guard([&] { dialog->DispatchCommand(static_cast<UINT>(id), CommandSource::Menu); });
    });
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    delete m_sub;
    m_sub = nullptr;
    const bool had = m_hMenu != nullptr;
    if (m_owned) delete Model(m_hMenu);
    m_hMenu = nullptr;
    m_owned = false;
    return had ? TRUE : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const std::string& label) {
    if (!m_hMenu || m_owned) return FALSE;  // the bar holds its one popup only
    MenuEntry entry{Kind::Separator, 0, std::string(), std::string()};
    if (!(nFlags & kSeparator)) {
        entry = MenuEntry{Kind::Command, static_cast<int>(nIDNewItem), std::string(), label};
        entry.checkable = entry.checked = (nFlags & kChecked) != 0;
    }
    Model(m_hMenu)->entries.push_back(std::move(entry));
    return TRUE;
}

int CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    MenuEntry* entry = m_hMenu ? FindEntry(*Model(m_hMenu), nIDCheckItem, m_owned ? 0 : nCheck) : nullptr;
    if (!entry || entry->kind != Kind::Command) return -1;
    const int previous = entry->checked ? kChecked : kUnchecked;
    entry->checkable = true;
    entry->checked = (nCheck & kChecked) != 0;
    return previous;
}

int CMenu::GetMenuItemCount() const {
    if (!m_hMenu) return -1;
    if (m_owned) return 1;
    int depth = 0, count = 0;
    for (const MenuEntry& entry : Model(m_hMenu)->entries) {
        if (entry.kind == Kind::SubmenuStart && depth++ == 0) ++count;
        if (entry.kind == Kind::SubmenuEnd) --depth;
        if (depth == 0 && (entry.kind == Kind::Command || entry.kind == Kind::Separator)) ++count;
    }
    return count;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (!m_hMenu || m_owned || nPos < 0) return static_cast<UINT>(-1);
    const MenuEntry* entry = FindEntry(*Model(m_hMenu), static_cast<UINT>(nPos), kByPosition);
    if (!entry || entry->kind == Kind::SubmenuStart) return static_cast<UINT>(-1);
    return entry->kind == Kind::Command ? static_cast<UINT>(entry->id) : 0;
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
    if (!m_hMenu) return std::string();
    if (m_owned) return nFlags & kByPosition && nIDItem == 0 ? Model(m_hMenu)->caption : std::string();
    const MenuEntry* entry = FindEntry(*Model(m_hMenu), nIDItem, nFlags);
    return entry ? entry->text : std::string();
}
