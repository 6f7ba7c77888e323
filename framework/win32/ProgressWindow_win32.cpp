// The progress window of long work; see ProgressWindow_win32.h.
#include "framework/win32/ProgressWindow_win32.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "framework/win32/Utf16.h"

namespace {

constexpr WORD kFirstLineId = 100;
constexpr WORD kBarId = 110;

// A dialog template in memory, as DLGTEMPLATE and DLGITEMTEMPLATE lay it out: WORDs, each
// item on a DWORD boundary.
class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void DWord(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const std::wstring& text) {
        for (wchar_t c : text) Word(static_cast<WORD>(c));
        Word(0);
    }
    void AlignToDWord() {
        if (m_words.size() % 2) Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* className,
              const wchar_t* text = L"") {
        AlignToDWord();
        DWord(style | WS_CHILD | WS_VISIBLE);
        DWord(0);
        for (short n : {x, y, cx, cy}) Word(static_cast<WORD>(n));
        Word(id);
        if (className) {
            Text(className);
        } else {
            Word(0xFFFF);
            Word(atom);
        }
        Text(text);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<WORD> m_words;
};

// The font message boxes use: the system's normal dialog font (Segoe UI 9 on Windows 7).
void MessageFont(std::wstring& face, WORD& points) {
    face = L"MS Shell Dlg";
    points = 8;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    const LONG height = metrics.lfMessageFont.lfHeight;
    if (height >= 0 || !metrics.lfMessageFont.lfFaceName[0]) return;
    face = metrics.lfMessageFont.lfFaceName;
    points = static_cast<WORD>(::MulDiv(-height, 72, dpi));
}

TemplateWriter ProgressTemplate(const std::wstring& title) {
    std::wstring face;
    WORD points = 8;
    MessageFont(face, points);
    const short cx = 260, margin = 7, lineHeight = 9;
    const short width = cx - 2 * margin;
    TemplateWriter t;
    t.DWord(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    t.DWord(0);
    t.Word(ProgressWindow::kLines + 2);
    const short barTop = margin + ProgressWindow::kLines * lineHeight + 4;
    const short buttonTop = barTop + 10 + 7;
    for (short n : {short(0), short(0), cx, short(buttonTop + 14 + margin)}) t.Word(static_cast<WORD>(n));
    t.Word(0);  // no menu
    t.Word(0);  // the dialog class
    t.Text(title);
    t.Word(points);
    t.Text(face);
    for (int i = 0; i < ProgressWindow::kLines; ++i)
        t.Item(SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, margin, static_cast<short>(margin + i * lineHeight), width, 8,
               static_cast<WORD>(kFirstLineId + i), 0x0082, nullptr);
    t.Item(0, margin, barTop, width, 10, kBarId, 0, PROGRESS_CLASSW);
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, static_cast<short>(cx - margin - 50), buttonTop, 50, 14, IDCANCEL, 0x0080,
           nullptr, L"Cancel");
    return t;
}

void CentreOnOwner(HWND hwnd, HWND owner) {
    RECT own{}, win{};
    ::GetWindowRect(owner, &own);
    ::GetWindowRect(hwnd, &win);
    int x = own.left + ((own.right - own.left) - (win.right - win.left)) / 2;
    int y = own.top + ((own.bottom - own.top) - (win.bottom - win.top)) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        if (x + (win.right - win.left) > work.right) x = work.right - (win.right - win.left);
        if (y + (win.bottom - win.top) > work.bottom) y = work.bottom - (win.bottom - win.top);
        if (x < work.left) x = work.left;
        if (y < work.top) y = work.top;
    }
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

ProgressWindow::ProgressWindow(HWND owner, const std::wstring& title, std::function<void()> cancel)
    : m_owner(owner), m_cancel(std::move(cancel)) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    const TemplateWriter t = ProgressTemplate(title);
    m_hwnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), t.Get(), owner, Procedure,
                                          reinterpret_cast<LPARAM>(this));
    if (m_hwnd) ::SendDlgItemMessageW(m_hwnd, kBarId, PBM_SETRANGE32, 0, 1000);
}

ProgressWindow::~ProgressWindow() {
    if (m_hwnd) ::DestroyWindow(m_hwnd);
}

INT_PTR CALLBACK ProgressWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<ProgressWindow*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;
    if ((msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || msg == WM_CLOSE) {
        const bool first = !self->m_cancelled;
        self->MarkCancelled();
        if (first) self->m_cancel();
        return TRUE;
    }
    return FALSE;
}

void ProgressWindow::MarkCancelled() {
    m_cancelled = true;
    if (m_hwnd) ::EnableWindow(::GetDlgItem(m_hwnd, IDCANCEL), FALSE);
}

void ProgressWindow::Show(const ProgressText& progress) {
    if (!m_hwnd) return;
    Update(progress);
    CentreOnOwner(m_hwnd, m_owner);
    ::ShowWindow(m_hwnd, ::GetForegroundWindow() == m_owner ? SW_SHOW : SW_SHOWNOACTIVATE);
}

void ProgressWindow::Update(const ProgressText& progress) {
    if (!m_hwnd) return;
    const std::wstring text = Widen(progress.text);
    size_t start = 0;
    for (int i = 0; i < kLines; ++i) {
        std::wstring line;
        if (start <= text.size()) {
            const size_t end = text.find(L'\n', start);
            line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
            start = end == std::wstring::npos ? text.size() + 1 : end + 1;
        }
        if (line == m_lines[i]) continue;
        ::SetDlgItemTextW(m_hwnd, kFirstLineId + i, line.c_str());
        m_lines[i] = std::move(line);
    }
    const int permille = progress.permille < 0 ? -1 : (progress.permille > 1000 ? 1000 : progress.permille);
    if (permille == m_permille) return;
    const HWND bar = ::GetDlgItem(m_hwnd, kBarId);
    const LONG_PTR style = ::GetWindowLongPtrW(bar, GWL_STYLE);
    if (permille < 0) {
        // No total: the bar only moves (common controls 6; an older bar stays empty).
        ::SetWindowLongPtrW(bar, GWL_STYLE, style | PBS_MARQUEE);
        ::SendMessageW(bar, PBM_SETMARQUEE, TRUE, 30);
    } else {
        if (style & PBS_MARQUEE) {
            ::SendMessageW(bar, PBM_SETMARQUEE, FALSE, 0);
            ::SetWindowLongPtrW(bar, GWL_STYLE, style & ~PBS_MARQUEE);
        }
        ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(permille), 0);
    }
    m_permille = permille;
}
