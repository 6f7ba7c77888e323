// Win32 back end: documents and the manual opened by the shell.
#include "framework/win32/Win32.h"

#include <string>

#include "core/FileNameParts.h"
#include "core/QuoteTargets.h"
#include "framework/Documents.h"
#include "framework/win32/Utf16.h"

bool OpenDocument(CWnd* pOwner, const std::string& target) {
    HWND owner = pOwner ? static_cast<HWND>(pOwner->m_hWnd) : nullptr;
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

// The Windows program's manual goes beside it, and nowhere else.
std::string FindManual(const std::string& besideProgram, const std::string&) { return besideProgram; }

// The page is opened as a file: address with the topic as its anchor, by the
// program registered for .html pages: given a file: address alone, the shell
// would take the anchor for part of the file's name.
bool OpenManual(CWnd* pOwner, const std::string& manualPath, const std::string& topic) {
    if (::GetFileAttributesW(Widen(manualPath).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    const std::wstring url = Widen(ConvertText("file", manualPath, NameRules::Windows).value() + "#" + topic);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_CLASSNAME | SEE_MASK_FLAG_NO_UI;
    info.hwnd = pOwner ? static_cast<HWND>(pOwner->m_hWnd) : nullptr;
    info.lpVerb = L"open";
    info.lpFile = url.c_str();
    info.lpClass = L".html";
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}
