// Win32 back end: check boxes, edit boxes and popup menus.
#include "framework/win32/Win32.h"

#include "core/Text.h"
#include "framework/Controls.h"
#include "framework/win32/TextStamp_win32.h"
#include "framework/win32/Utf16.h"

static HWND H(WindowHandle h) { return static_cast<HWND>(h); }

int CButton::GetCheck() const { return m_hWnd ? static_cast<int>(::SendMessageW(H(m_hWnd), BM_GETCHECK, 0, 0)) : 0; }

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

namespace {

// A long text is given to the edit a piece at a time: a drop of millions of lines takes the
// edit seconds to take in, and Windows shows a window that long without an answer as not
// responding.
constexpr size_t kAppendPiece = size_t{1} << 20;  // UTF-16 units: some 15,000 lines
constexpr DWORD kAnswerEveryMs = 20;

// Where the piece from `from` ends: never inside a surrogate pair or a CR LF.
size_t PieceEnd(const std::wstring& text, size_t from) {
    size_t end = from + kAppendPiece;
    if (end >= text.size()) return text.size();
    while (end < text.size() && (IS_LOW_SURROGATE(text[end]) || (text[end] == L'\n' && text[end - 1] == L'\r'))) ++end;
    return end;
}

// Between pieces: messages other threads and programs send are answered and the windows
// painted; input and posted messages (a drop, a click) wait in the queue until the text is all
// there. A bounded loop, should a window never take its paint.
void AnswerAndPaint() {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageW(&msg);
}

}  // namespace

// The edit's own append: the caret to the end, the selection replaced. Then the
// box is left as WM_SETTEXT leaves it, so that a drop shows what it always
// showed: caret at the start, scrolled to the top left, no undo, not modified.
// The text limit is the one the dialog lifted, so the append is never cut.
void CEdit::AppendText(std::string_view text) {
    if (!m_hWnd) return;
    const HWND edit = H(m_hWnd);
    std::wstring wide = Widen(text);
    const LRESULT end = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    DWORD since = ::GetTickCount();
    for (size_t from = 0; from < wide.size();) {
        const size_t to = PieceEnd(wide, from);
        // The piece ends where a NUL stands in for a moment.
        const wchar_t after = wide[to];
        wide[to] = L'\0';
        ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str() + from));
        wide[to] = after;
        from = to;
        if (from < wide.size() && ::GetTickCount() - since >= kAnswerEveryMs) {
            AnswerAndPaint();
            since = ::GetTickCount();
        }
    }
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
}

TextStamp CEdit::GetTextStamp() const { return TextStampOf(H(m_hWnd)); }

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

namespace {

UINT MenuFlags(UINT nFlags) {
    return (nFlags & CMenu::kSeparator ? MF_SEPARATOR : MF_STRING) | (nFlags & CMenu::kChecked ? MF_CHECKED : 0) |
           (nFlags & CMenu::kByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
}

}  // namespace

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const std::string& label) {
    if (!m_hMenu) return FALSE;
    const auto menu = static_cast<HMENU>(m_hMenu);
    if (nFlags & kSeparator) return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    return ::AppendMenuW(menu, MenuFlags(nFlags), nIDNewItem, Widen(UpToFirstNul(label)).c_str());
}

int CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    if (!m_hMenu) return -1;
    const DWORD previous =
        ::CheckMenuItem(static_cast<HMENU>(m_hMenu), nIDCheckItem, MenuFlags(nCheck) & ~MF_SEPARATOR);
    if (previous == static_cast<DWORD>(-1)) return -1;
    return previous & MF_CHECKED ? kChecked : kUnchecked;
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? ::GetMenuItemCount(static_cast<HMENU>(m_hMenu)) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const {
    return m_hMenu ? ::GetMenuItemID(static_cast<HMENU>(m_hMenu), nPos) : static_cast<UINT>(-1);
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
    if (!m_hMenu) return std::string();
    const auto menu = static_cast<HMENU>(m_hMenu);
    const UINT by = nFlags & kByPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    const int n = ::GetMenuStringW(menu, nIDItem, nullptr, 0, by);
    if (n <= 0) return std::string();
    std::wstring label(static_cast<size_t>(n) + 1, L'\0');
    const int got = ::GetMenuStringW(menu, nIDItem, label.data(), n + 1, by);
    label.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return Narrow(label);
}

BOOL CMenu::DestroyMenu() {
    delete m_sub;
    m_sub = nullptr;
    const BOOL ok = m_owned && ::DestroyMenu(static_cast<HMENU>(m_hMenu));
    m_hMenu = nullptr;
    m_owned = false;
    return ok;
}
