// Win32 back end: the code page the command interpreter reads scripts in.
// A console starts in the OEM code page (437 or 850 on Western systems) while
// the program's texts are in the ANSI code page (1252 there), so a script
// written as it stands names other files ("café" read as "cafΘ").
#include "framework/win32/Win32.h"

#include <algorithm>
#include <string>

#include "framework/Shell.h"

namespace {

// The program's text, one line at a time, as UTF-16. False on bytes that the
// program's own code page does not map.
bool Widen(std::string_view text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return false;
    wide.resize(static_cast<size_t>(n));
    return ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n) == n;
}

// Appends wide in code page cp; false when a character has no exact form
// there. Best fit is off: it would turn "Φ" into "F", a look-alike that names
// another file.
bool Narrow(const std::wstring& wide, UINT cp, std::string& out) {
    if (wide.empty()) return true;
    const int length = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr,
                                        &usedDefault);
    if (n <= 0 || usedDefault) return false;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    return ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data() + at, n, nullptr,
                                 &usedDefault) == n &&
           !usedDefault;
}

}  // namespace

bool AfxEncodeForInterpreter(std::string_view text, std::string& encoded, size_t& badOffset) {
    const UINT oem = ::GetOEMCP();
    // Where both code pages are one (932, say), the bytes are already right.
    if (oem == ::GetACP()) {
        encoded.assign(text.data(), text.size());
        return true;
    }
    encoded.clear();
    encoded.reserve(text.size());
    std::wstring wide;
    // Line by line, so that a refusal can name the line; a line feed is one
    // byte in either code page.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (!Widen(text.substr(start, end - start), wide) || !Narrow(wide, oem, encoded)) {
            badOffset = start;
            return false;
        }
        if (end < text.size()) encoded += '\n';
        start = end + 1;
    }
    return true;
}
