// Win32 back end: windows, painting and message boxes, through the wide API;
// texts are converted to and from UTF-8 here.
#include "framework/win32/Win32.h"

#include "core/Text.h"
#include "framework/Controls.h"
#include "framework/Wnd.h"
#include "framework/win32/Utf16.h"
#include "framework/win32/WindowIcons_win32.h"

static HWND H(WindowHandle h) { return static_cast<HWND>(h); }

CWnd CWnd::GetDlgItem(UINT id) const { return CWnd(m_hWnd ? ::GetDlgItem(H(m_hWnd), static_cast<int>(id)) : nullptr); }

std::wstring GetWindowTextWide(HWND hwnd) {
    const int n = hwnd ? ::GetWindowTextLengthW(hwnd) : 0;
    if (n <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(n), L'\0');
    const int got = ::GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// In UTF-8 bytes, so that it matches the length of GetWindowText's result.
size_t CWnd::GetWindowTextLength() const { return Utf8Length(GetWindowTextWide(H(m_hWnd))); }

std::string CWnd::GetWindowText() const { return Narrow(GetWindowTextWide(H(m_hWnd))); }

void CWnd::SetWindowText(const std::string& text) {
    if (m_hWnd) ::SetWindowTextW(H(m_hWnd), Widen(UpToFirstNul(text)).c_str());
}

void CWnd::GetWindowRect(CRect* rect) const {
    RECT r{};
    if (m_hWnd) ::GetWindowRect(H(m_hWnd), &r);
    *rect = CRect{r.left, r.top, r.right, r.bottom};
}

void CWnd::SetFocus() {
    if (m_hWnd) ::SetFocus(H(m_hWnd));
}

void CWnd::SetIcon(IconHandle icon, BOOL bBigIcon) {
    if (m_hWnd) SetWindowIcon(H(m_hWnd), static_cast<HICON>(icon), bBigIcon != FALSE);
}

void CWnd::SetTopMost(BOOL bTopMost) {
    if (m_hWnd)
        ::SetWindowPos(H(m_hWnd), bTopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CWnd::MessageBox(const std::string& text, const std::string& caption, MsgBoxIcon icon) {
    const UINT type = MB_OK | (icon == MsgBoxIcon::Exclamation ? MB_ICONEXCLAMATION : 0);
    ::MessageBoxW(H(m_hWnd), Widen(UpToFirstNul(text)).c_str(), Widen(UpToFirstNul(caption)).c_str(), type);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (!m_hWnd) return nullptr;
    const HMENU menu = ::GetSystemMenu(H(m_hWnd), bRevert);
    if (bRevert || !menu) return nullptr;
    if (!m_pSystemMenu) m_pSystemMenu = std::make_shared<CMenu>();
    m_pSystemMenu->m_hMenu = menu;  // borrowed: DestroyMenu leaves it to the window
    return m_pSystemMenu.get();
}

// What DefDlgProc would do with it: a dialog has no system commands of its own.
void CWnd::OnSysCommand(UINT nID, std::intptr_t lParam) {
    if (m_hWnd) ::DefWindowProcW(H(m_hWnd), WM_SYSCOMMAND, nID, static_cast<LPARAM>(lParam));
}
