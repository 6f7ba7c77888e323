// Win32 back end: check boxes, edit boxes and popup menus.
#include "framework/win32/Win32.h"

#include "core/Text.h"
#include "framework/Controls.h"
#include "framework/win32/Utf16.h"

static HWND H(WindowHandle h) { return static_cast<HWND>(h); }

int CButton::GetCheck() const {
    return m_hWnd ? static_cast<int>(::SendMessageW(H(m_hWnd), BM_GETCHECK, 0, 0)) : 0;
}

void CButton::SetCheck(int nCheck) {
    if (m_hWnd) ::SendMessageW(H(m_hWnd), BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

// The control places the text by its own positions: none cross the layer.
void CEdit::ReplaceSel(const std::string& text) {
    if (!m_hWnd) return;
    const std::wstring wide = Widen(UpToFirstNul(text));
    ::SendMessageW(H(m_hWnd), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    ::SendMessageW(H(m_hWnd), EM_SCROLLCARET, 0, 0);
}

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource) {
    DestroyMenu();
    m_hMenu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDResource));
    m_owned = m_hMenu != nullptr;
    return m_owned;
}

CMenu* CMenu::GetSubMenu(int nPos) {
    HMENU sub = m_hMenu ? ::GetSubMenu(static_cast<HMENU>(m_hMenu), nPos) : nullptr;
    if (!sub) return nullptr;
    delete m_sub;
    m_sub = new CMenu;  // borrowed handle: the sub-menu dies with its parent
    m_sub->m_hMenu = sub;
    return m_sub;
}

BOOL CMenu::TrackPopupMenu(TrackButtons nButtons, int x, int y, CWnd* pOwner) {
    if (!m_hMenu || !pOwner) return FALSE;
    const UINT flags = nButtons == TrackButtons::LeftOrRight ? TPM_RIGHTBUTTON : 0;
    return ::TrackPopupMenu(static_cast<HMENU>(m_hMenu), flags, x, y, 0, H(pOwner->m_hWnd), nullptr);
}

BOOL CMenu::DestroyMenu() {
    delete m_sub;
    m_sub = nullptr;
    const BOOL ok = m_owned && ::DestroyMenu(static_cast<HMENU>(m_hMenu));
    m_hMenu = nullptr;
    m_owned = false;
    return ok;
}
