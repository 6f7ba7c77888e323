// The real system clipboard as plain ANSI text.
#include "Clipboard.h"

#include <cstring>

namespace e2e {

namespace {

bool OpenWithRetries(std::chrono::milliseconds timeout) {
    return WaitUntil([] { return OpenClipboard(nullptr) != 0; }, timeout, std::chrono::milliseconds(10));
}

// The format's characters up to the first NUL or the block's end.
template <typename Char>
std::optional<std::basic_string<Char>> ReadFormat(UINT format, std::chrono::milliseconds timeout) {
    if (!OpenWithRetries(timeout)) return std::nullopt;
    std::optional<std::basic_string<Char>> text;
    if (HANDLE data = GetClipboardData(format)) {
        if (const Char* chars = static_cast<const Char*>(GlobalLock(data))) {
            const SIZE_T count = GlobalSize(data) / sizeof(Char);
            SIZE_T n = 0;
            while (n < count && chars[n] != 0) ++n;
            text.emplace(chars, n);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

std::optional<std::string> ReadClipboardText(std::chrono::milliseconds timeout) {
    return ReadFormat<char>(CF_TEXT, timeout);
}

std::optional<std::wstring> ReadClipboardUnicode(std::chrono::milliseconds timeout) {
    return ReadFormat<wchar_t>(CF_UNICODETEXT, timeout);
}

bool WriteClipboardText(const std::string& text, std::chrono::milliseconds timeout) {
    const size_t length = std::strlen(text.c_str());
    if (!OpenWithRetries(timeout)) return false;
    EmptyClipboard();
    bool ok = false;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1)) {
        std::memcpy(GlobalLock(block), text.c_str(), length + 1);
        GlobalUnlock(block);
        ok = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

bool EmptyTheClipboard(std::chrono::milliseconds timeout) {
    if (!OpenWithRetries(timeout)) return false;
    const bool ok = EmptyClipboard() != 0;
    CloseClipboard();
    return ok;
}

DWORD ClipboardSequence() { return GetClipboardSequenceNumber(); }

bool WaitForClipboardChange(DWORD before, std::chrono::milliseconds timeout) {
    return WaitUntil([before] { return GetClipboardSequenceNumber() != before; }, timeout);
}

}  // namespace e2e
