// Win32 back end: UTF-8 into the system's ANSI code page, or the OEM code page a console
// starts in (437 or 850 on Western systems), which the command interpreter reads scripts in.
#include "framework/CodePage.h"

#include "framework/win32/Utf16.h"

bool ToSystemCodePage(SystemCodePage page, std::string_view utf8, std::string& out) {
    bool allFit = true;
    out = ToCodePage(page == SystemCodePage::Console ? CP_OEMCP : CP_ACP, Widen(utf8), &allFit);
    return allFit;
}
