// Qt back end of CMenu: a popup from the menu template registered under its id
// (framework/Resources.h) as a QMenu; the chosen entry reaches the owner as a menu command
// once the popup has closed, as Windows posts it.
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

CMenu::~CMenu() { DestroyMenu(); }

// A loaded menu is the template of its one popup; the object itself stands for the bar.
BOOL CMenu::LoadMenu(UINT nIDResource) {
    DestroyMenu();
    const MenuTemplate* menu = FindMenuResource(nIDResource);
    if (!menu) return FALSE;
    m_hMenu = const_cast<MenuTemplate*>(menu);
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
    QMenu* popup = txqt::BuildMenu(*static_cast<const MenuTemplate*>(m_hMenu), owner);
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
    m_hMenu = nullptr;
    m_owned = false;
    return had ? TRUE : FALSE;
}
