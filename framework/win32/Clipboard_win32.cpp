// Win32 back end: plain text onto the clipboard.
#include "framework/win32/Win32.h"

#include <cstring>

#include "framework/Clipboard.h"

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

// A movable block holding text and one NUL; nullptr if memory ran out.
HGLOBAL TextBlock(std::string_view text) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return nullptr;
    char* p = static_cast<char*>(::GlobalLock(block));
    if (!p) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    ::GlobalUnlock(block);
    return block;
}

}  // namespace

void CopyTextToClipboard(CWnd& owner, std::string_view text) {
    if (!OpenClipboardWaiting(static_cast<HWND>(owner.m_hWnd))) return;
    ::EmptyClipboard();
    if (HGLOBAL block = TextBlock(text)) {
        if (!::SetClipboardData(CF_TEXT, block)) ::GlobalFree(block);  // not handed over: still ours
    }
    ::CloseClipboard();
}
