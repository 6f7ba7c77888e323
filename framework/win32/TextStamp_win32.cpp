// Win32 back end: an edit's changes counted in a window property of its own.
#include "framework/win32/TextStamp_win32.h"

namespace {

const wchar_t kStamp[] = L"FrameworkTextStamp";
const wchar_t kOriginalProc[] = L"FrameworkEditProc";

// A new stamp (NewTextStamp) as the window property holds it: pointer-sized, so on 32-bit
// Windows its low half, and never 0, which reads as "not followed".
HANDLE NewStampProperty() {
    ULONG_PTR stamp = 0;
    while (stamp == 0) stamp = static_cast<ULONG_PTR>(NewTextStamp());
    return reinterpret_cast<HANDLE>(stamp);
}

LRESULT CALLBACK FollowingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kOriginalProc));
    if (!original) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::RemovePropW(hwnd, kOriginalProc);
        ::RemovePropW(hwnd, kStamp);
        return ::CallWindowProcW(original, hwnd, msg, wParam, lParam);
    }
    const LRESULT result = ::CallWindowProcW(original, hwnd, msg, wParam, lParam);
    if (msg == WM_SETTEXT || msg == EM_SETHANDLE) CountTextChange(hwnd);
    return result;
}

}  // namespace

void FollowTextChanges(HWND edit) {
    if (::GetPropW(edit, kOriginalProc)) return;
    ::SetPropW(edit, kStamp, NewStampProperty());
    const LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    ::SetPropW(edit, kOriginalProc, reinterpret_cast<HANDLE>(original));
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FollowingProc));
}

void CountTextChange(HWND edit) {
    if (::GetPropW(edit, kStamp) == nullptr) return;  // not followed
    ::SetPropW(edit, kStamp, NewStampProperty());
}

TextStamp TextStampOf(HWND edit) { return edit ? reinterpret_cast<ULONG_PTR>(::GetPropW(edit, kStamp)) : kNoTextStamp; }
