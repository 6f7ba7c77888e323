// Win32 back end of CDialog: creation from the template resource, the modal
// message loop, and the translation of window messages into the dialog's
// entry points, each run under the framework's out-of-memory guard.
#include "framework/win32/Win32.h"

#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "framework/win32/DialogLayout_win32.h"
#include "framework/win32/Dpi_win32.h"
#include "framework/win32/DropFiles_win32.h"
#include "framework/win32/TextStamp_win32.h"
#include "framework/win32/WindowIcons_win32.h"

namespace {

CDialog* FromHandle(HWND hwnd) { return reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER)); }

// The icon the dialog gave its window (SetIcon), shown minimised and dragged.
HICON BigIcon(HWND hwnd) { return reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0)); }

// A window with no owner opens in the middle of the screen's work area.
void CenterOnScreen(HWND hwnd) {
    RECT work{}, win{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(hwnd, &win);
    const int x = work.left + ((work.right - work.left) - (win.right - win.left)) / 2;
    const int y = work.top + ((work.bottom - work.top) - (win.bottom - win.top)) / 2;
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Edit boxes hold text of any length: the output of a large drop is far
// beyond the boxes' default limit for typing. Their changes are followed
// (their text stamps) from the start.
BOOL CALLBACK LiftEditLimit(HWND child, LPARAM) {
    wchar_t cls[16];
    if (::GetClassNameW(child, cls, 16) && ::lstrcmpiW(cls, L"Edit") == 0) {
        ::SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
        FollowTextChanges(child);
    }
    return TRUE;
}

INT_PTR OnInit(HWND hwnd, CDialog* dlg) {
    ::EnumChildWindows(hwnd, LiftEditLimit, 0);
    BOOL focusDefault = TRUE;
    CWinApp::Guard([&] { focusDefault = dlg->OnInitDialog(); });
    if (!::GetWindow(hwnd, GW_OWNER)) CenterOnScreen(hwnd);
    return focusDefault;
}

// What a WM_COMMAND is, as the dialog sees it: a control's click, a menu
// entry, or a key (an accelerator, or the dialog manager's Enter and Escape,
// which come as OK and cancel with no control behind them). A control's other
// notifications (an edit box's changes, ...) are not commands: false.
bool DecodeCommand(WPARAM wParam, LPARAM lParam, UINT& id, CommandSource& source) {
    id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam != 0) {
        source = CommandSource::Control;
        return code == BN_CLICKED;
    }
    if (code == 1) {
        source = CommandSource::Accelerator;
        return true;
    }
    if (code != 0) return false;
    source = id == IDOK || id == IDCANCEL ? CommandSource::Accelerator : CommandSource::Menu;
    return true;
}

BOOL OnCommandMessage(CDialog* dlg, WPARAM wParam, LPARAM lParam) {
    if (lParam != 0 && HIWORD(wParam) == EN_CHANGE) CountTextChange(reinterpret_cast<HWND>(lParam));
    UINT id = 0;
    CommandSource source = CommandSource::Menu;
    if (!DecodeCommand(wParam, lParam, id, source)) return FALSE;
    BOOL handled = FALSE;
    CWinApp::Guard([&] { handled = dlg->DispatchCommand(id, source); });
    return handled;
}

// The map's handler, which does the default handling itself for what it does not take;
// without one (or during long work) the dialog manager does it. The id is passed whole: the
// four low bits the system keeps for itself are only its own commands'.
INT_PTR OnSysCommandMessage(HWND hwnd, CDialog* dlg, WPARAM wParam, LPARAM lParam) {
    BOOL handled = FALSE;
    CWinApp::Guard([&] { handled = dlg->DispatchSysCommand(static_cast<UINT>(wParam), lParam); });
    if (handled) ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
    return handled;
}

// A right click on the dialog, or one a control without a menu of its own passed up (a button
// does; an edit shows its own menu), or Shift+F10 or the Menu key there, at (-1, -1). One in
// the frame (the caption's window menu) stays the system's.
INT_PTR OnContextMenuMessage(HWND hwnd, CDialog* dlg, WPARAM wParam, LPARAM lParam) {
    const CPoint point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const bool fromKeys = point.x == -1 && point.y == -1;
    if (!fromKeys && ::SendMessageW(hwnd, WM_NCHITTEST, 0, lParam) != HTCLIENT) return FALSE;
    const auto from = reinterpret_cast<HWND>(wParam);
    CWnd control(from);
    CWnd* pWnd = from == hwnd || !::IsChild(hwnd, from) ? static_cast<CWnd*>(dlg) : &control;
    BOOL handled = FALSE;
    CWinApp::Guard([&] { handled = dlg->DispatchContextMenu(pWnd, point); });
    return handled;
}

// The dialog's handler, then the default handling, then the drop's memory is freed.
INT_PTR OnDrop(HWND hwnd, CDialog* dlg, WPARAM wParam, LPARAM lParam) {
    const auto hDrop = reinterpret_cast<HDROP>(wParam);
    Win32DropFiles drop(hDrop);
    CWinApp::Guard([&] { dlg->DispatchDropFiles(drop); });
    ::DefWindowProcW(hwnd, WM_DROPFILES, wParam, lParam);
    ::DragFinish(hDrop);
    return TRUE;
}

// A minimised window shows its big icon in the middle of its client area, on
// the background the icon-erase message paints. Not minimised: FALSE, the
// dialog's default painting.
INT_PTR OnPaint(HWND hwnd) {
    if (!::IsIconic(hwnd)) return FALSE;
    PAINTSTRUCT ps{};
    const HDC dc = ::BeginPaint(hwnd, &ps);
    ::SendMessageW(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, BigIcon(hwnd));
    ::EndPaint(hwnd, &ps);
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* dlg = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        dlg->m_hWnd = hwnd;
    }
    CDialog* dlg = FromHandle(hwnd);
    if (!dlg) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnInit(hwnd, dlg);
    case WM_COMMAND: return OnCommandMessage(dlg, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommandMessage(hwnd, dlg, wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenuMessage(hwnd, dlg, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(BigIcon(hwnd));  // this message's result is the procedure's own
    case WM_DROPFILES: return OnDrop(hwnd, dlg, wParam, lParam);
    case WM_CLOSE:
        // Not left to the dialog manager, which would make it a cancel command like Escape:
        // during long work Escape cancels the work, closing cancels it and closes.
        CWinApp::Guard([&] { dlg->DispatchClose(); });
        return TRUE;
    case WM_GETDPISCALEDSIZE: return OnGetDpiScaledSize(hwnd, wParam, lParam);
    case WM_DPICHANGED: return OnDpiChanged(hwnd, wParam, lParam);
    case WM_DESTROY: ReleaseWindowIcons(hwnd); return FALSE;  // the icons sized for it go with it
    default: return FALSE;
    }
}

// F1 with no Shift, Ctrl or Alt down asks for help on the window it was pressed in.
bool IsHelpKey(const MSG& msg, HWND dialog) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1) return false;
    if (msg.hwnd != dialog && !::IsChild(dialog, msg.hwnd)) return false;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (::GetKeyState(key) < 0) return false;
    return true;
}

}  // namespace

DialogResult CDialog::DoModal() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(instance, MAKEINTRESOURCEW(m_nIDTemplate), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    HGLOBAL loaded = res ? ::LoadResource(instance, res) : nullptr;
    auto* tmpl = loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
    if (!tmpl) return DialogResult::Failed;
    // Kept to lay the dialog out again when it moves to a monitor of another DPI.
    const size_t tmplSize = ::SizeofResource(instance, res);
    DialogLayout layout(tmpl, tmplSize);
    // Created at another DPI than 96, a bitmap font is swapped for the scalable one beforehand.
    const std::wstring face = layout.FaceAt(SystemDpi());
    const std::vector<unsigned char> scalable = layout.CanLayOut() && face != layout.Face()
                                                    ? layout.WithFace(tmpl, tmplSize, face)
                                                    : std::vector<unsigned char>();
    if (!scalable.empty()) tmpl = reinterpret_cast<const DLGTEMPLATE*>(scalable.data());

    HWND owner = m_pParentWnd ? static_cast<HWND>(m_pParentWnd->m_hWnd) : nullptr;
    m_ended = false;
    m_result = DialogResult::Cancel;
    // A Unicode dialog: its controls hold every character, and its messages
    // carry UTF-16 (a typed "Ω" arrives as itself, not as a code page byte).
    HWND hwnd = ::CreateDialogIndirectParamW(instance, tmpl, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) return DialogResult::Failed;
    AttachDialogLayout(hwnd, &layout);
    if (owner) ::EnableWindow(owner, FALSE);

    MSG msg;
    while (!m_ended && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsHelpKey(msg, hwnd)) {
            ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(ID_HELP, 1), 0);  // as an accelerator
            continue;
        }
        if (!::IsDialogMessageW(hwnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (owner) ::EnableWindow(owner, TRUE);
    DetachDialogLayout(hwnd);
    ::DestroyWindow(hwnd);
    m_hWnd = nullptr;
    return m_result;
}

void CDialog::EndDialog(DialogResult nResult) {
    m_result = nResult;
    m_ended = true;
    if (m_hWnd) ::PostMessageW(static_cast<HWND>(m_hWnd), WM_NULL, 0, 0);  // wakes the loop
}
