// Win32 back end: plain text onto the clipboard, as Unicode text and as text
// in the system's ANSI code page.
#include "framework/win32/Win32.h"

#include <cstring>

#include "framework/Clipboard.h"
#include "framework/win32/Utf16.h"

namespace {

// Clipboard viewers and managers open the clipboard for a moment after every
// change; a copy that comes in that moment waits for them, briefly.
constexpr DWORD kOpenWaitMs = 250;
constexpr DWORD kOpenRetryMs = 15;

bool OpenClipboardWaiting(HWND owner) {
    const DWORD start = ::GetTickCount();
    while (!::OpenClipboard(owner)) {
        if (::GetTickCount() - start >= kOpenWaitMs) return false;
        ::Sleep(kOpenRetryMs);
    }
    return true;
}

// A movable block holding text and one NUL character; nullptr if memory ran
// out or could not be locked.
template <class Char>
HGLOBAL TextBlock(std::basic_string_view<Char> text) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Char));
    if (!block) return nullptr;
    Char* p = static_cast<Char*>(::GlobalLock(block));
    if (!p) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, text.data(), text.size() * sizeof(Char));
    p[text.size()] = Char(0);
    ::GlobalUnlock(block);
    return block;
}

template <class Char>
void Put(UINT format, std::basic_string_view<Char> text) {
    if (HGLOBAL block = TextBlock(text)) {
        if (!::SetClipboardData(format, block)) ::GlobalFree(block);  // not handed over: still ours
    }
}

}  // namespace

// Both formats are set here: the plain text Windows would make from the
// Unicode text follows the keyboard's locale, not the system's code page, and
// would turn a character the code page lacks into a look-alike letter.
void CopyTextToClipboard(CWnd& owner, std::string_view text) {
    const std::wstring wide = Widen(text);
    const std::string ansi = ToCodePage(CP_ACP, wide, nullptr);
    if (!OpenClipboardWaiting(static_cast<HWND>(owner.m_hWnd))) return;
    ::EmptyClipboard();
    Put(CF_UNICODETEXT, std::wstring_view(wide));
    Put(CF_TEXT, std::string_view(ansi));
    ::CloseClipboard();
}
