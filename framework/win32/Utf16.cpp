// Conversions between UTF-8, UTF-16 and the code pages, in one place.
#include "framework/win32/Utf16.h"

#include <algorithm>
#include <climits>

namespace {

// The conversion functions take int lengths: longer texts go in pieces.
constexpr size_t kPiece = INT_MAX / 4;

}  // namespace

std::wstring Widen(std::string_view utf8) {
    std::wstring out;
    while (!utf8.empty()) {
        size_t n = std::min(utf8.size(), kPiece);
        // Never split a character between two pieces.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        const int in = static_cast<int>(n);
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(size > 0 ? size : 0));
        if (size > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, out.data() + at, size);
        utf8.remove_prefix(n);
    }
    return out;
}

static std::string FromWide(UINT codePage, DWORD flags, std::wstring_view text, BOOL* usedDefault) {
    std::string out;
    while (!text.empty()) {
        size_t n = std::min(text.size(), kPiece);
        if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // keep pairs whole
        const int in = static_cast<int>(n);
        BOOL used = FALSE;
        BOOL* usedPtr = usedDefault ? &used : nullptr;
        const int size = ::WideCharToMultiByte(codePage, flags, text.data(), in, nullptr, 0, nullptr, usedPtr);
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(size > 0 ? size : 0));
        if (size > 0) ::WideCharToMultiByte(codePage, flags, text.data(), in, out.data() + at, size, nullptr, usedPtr);
        if (usedDefault && used) *usedDefault = TRUE;
        text.remove_prefix(n);
    }
    return out;
}

std::string Narrow(std::wstring_view utf16) { return FromWide(CP_UTF8, 0, utf16, nullptr); }

size_t Utf8Length(std::wstring_view text) {
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

std::string ToCodePage(UINT codePage, std::wstring_view text, bool* allFit) {
    // The system's pages by number: where the system's page is UTF-8 (a choice
    // Windows offers), the flags below would make the conversion fail.
    if (codePage == CP_ACP) codePage = ::GetACP();
    if (codePage == CP_OEMCP) codePage = ::GetOEMCP();
    // UTF-7 and UTF-8 take neither the flag nor the default-character report.
    const bool unicode = codePage == CP_UTF8 || codePage == CP_UTF7;
    BOOL usedDefault = FALSE;
    std::string out = FromWide(codePage, unicode ? 0 : WC_NO_BEST_FIT_CHARS, text, unicode ? nullptr : &usedDefault);
    if (allFit) *allFit = !usedDefault;
    return out;
}
