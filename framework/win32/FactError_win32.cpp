// Windows errors as the file facts report them.
#include "framework/win32/FactError_win32.h"

#include "framework/win32/Utf16.h"

std::string SystemWords(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text) return "error " + std::to_string(error);
    std::wstring words(text, length);
    ::LocalFree(text);
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    return Narrow(words);
}

FactError FactErrorOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE: return FactError::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return FactError::Denied;
    default: return FactError::Unreadable;
    }
}

bool FailWith(DWORD error, FactFailure& why, const std::string& prefix) {
    why.kind = FactErrorOf(error);
    why.detail = prefix + SystemWords(error);
    return false;
}
