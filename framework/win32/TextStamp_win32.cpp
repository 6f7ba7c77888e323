// Win32 back end: an edit's changes counted in a window property of its own.
#include "framework/win32/TextStamp_win32.h"

namespace {

const wchar_t kStamp[] = L"TarnixTextStamp";
const wchar_t kOriginalProc[] = L"TarnixEditProc";

// Stamps are never given twice in a run, not even to two boxes: what the data
// exchange remembers of a box that is gone can never match another box.
ULONG_PTR NewStamp() {
    static ULONG_PTR last = kNoTextStamp;
    if (++last == kNoTextStamp) ++last;
    return last;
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
    ::SetPropW(edit, kStamp, reinterpret_cast<HANDLE>(NewStamp()));
    const LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    ::SetPropW(edit, kOriginalProc, reinterpret_cast<HANDLE>(original));
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FollowingProc));
}

void CountTextChange(HWND edit) {
    if (::GetPropW(edit, kStamp) == nullptr) return;  // not followed
    ::SetPropW(edit, kStamp, reinterpret_cast<HANDLE>(NewStamp()));
}

TextStamp TextStampOf(HWND edit) { return edit ? reinterpret_cast<ULONG_PTR>(::GetPropW(edit, kStamp)) : kNoTextStamp; }
