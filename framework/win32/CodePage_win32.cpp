// Win32 back end: UTF-8 into the system's ANSI code page.
#include "framework/CodePage.h"

#include "framework/win32/Utf16.h"

bool ToSystemCodePage(SystemCodePage, std::string_view utf8, std::string& out) {
    bool allFit = true;
    out = ToCodePage(CP_ACP, Widen(utf8), &allFit);
    return allFit;
}
