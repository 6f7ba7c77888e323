// A test tool loaded into the program under test (driver/WindowReport.h injects it), not part of
// the program: it writes down what the program's windows hold that no other process can read
// (their icons and their controls' fonts are the program's own objects), then unloads itself.
//
// The report goes to "<this DLL's path>.<process id>.txt", one line per window, control and
// menu entry, fields separated by tabs (driver/WindowReport.cpp reads it):
//   window <handle> <dpi> <big icon w h hash> <small icon w h hash> <font height> <caption>
//   control <handle> <id> <font height> <text height> <class> <font face>
//   item <id> <kind and state> <left> <top> <right> <bottom> <label>
// dpi is GetDpiForWindow's (0 where the system lacks it); a font height is the LOGFONT's
// lfHeight, a text height the font's tmHeight (0 and 0 for a window without a font). The items
// are the window's menu entries: a popup menu's (class "#32768") or its window menu's, in
// order; the kind and state are letters (s separator, p submenu, c checked, g greyed, "-" for
// none), the place the entry's on the screen while its menu is shown, and a tab in a label is
// written as the two characters \t.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "IconPixels.h"

namespace {

HMODULE g_module = nullptr;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Caption(HWND window) {
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, 256);
    return text;
}

// Windows 10's, where the system has it.
UINT DpiOf(HWND window) {
    auto getDpi = reinterpret_cast<UINT(WINAPI*)(HWND)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return getDpi ? getDpi(window) : 0;
}

std::string Icon(HWND window, WPARAM which) {
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(window, WM_GETICON, which, 0, SMTO_NORMAL, 5000, &icon);
    const e2e::IconLook look = e2e::LookOf(reinterpret_cast<HICON>(icon));
    char text[64];
    std::snprintf(text, sizeof text, "%d\t%d\t%08lx", look.width, look.height, static_cast<unsigned long>(look.pixels));
    return text;
}

struct FontFacts {
    long height = 0;
    int textHeight = 0;
    std::wstring face;
};

FontFacts FontOf(HWND window) {
    FontFacts facts;
    DWORD_PTR font = 0;
    SendMessageTimeoutW(window, WM_GETFONT, 0, 0, SMTO_NORMAL, 5000, &font);
    LOGFONTW logFont{};
    if (!font || !GetObjectW(reinterpret_cast<HFONT>(font), sizeof logFont, &logFont)) return facts;
    facts.height = logFont.lfHeight;
    facts.face = logFont.lfFaceName;
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(font));
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) facts.textHeight = metrics.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return facts;
}

struct Search {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwn(HWND window, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<Search*>(lp)->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM lp) {
    if (GetParent(child) == reinterpret_cast<Search*>(lp)->windows.front())
        reinterpret_cast<Search*>(lp)->windows.push_back(child);
    return TRUE;
}

std::string MenuItems(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    HMENU menu = nullptr;
    if (lstrcmpW(className, L"#32768") == 0) {
        DWORD_PTR shown = 0;
        SendMessageTimeoutW(window, MN_GETHMENU, 0, 0, SMTO_NORMAL, 5000, &shown);
        menu = reinterpret_cast<HMENU>(shown);
    } else if (GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU) {
        menu = GetSystemMenu(window, FALSE);
    }
    std::string items;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t label[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = label;
        info.cch = 255;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        std::string kind;
        if (info.fType & MFT_SEPARATOR) kind += 's';
        if (info.hSubMenu) kind += 'p';
        if (info.fState & MFS_CHECKED) kind += 'c';
        if (info.fState & MFS_GRAYED) kind += 'g';
        RECT place{};
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &place);
        char line[160];
        std::snprintf(line, sizeof line, "item\t%u\t%s\t%ld\t%ld\t%ld\t%ld\t", info.wID,
                      kind.empty() ? "-" : kind.c_str(), place.left, place.top, place.right, place.bottom);
        std::wstring text = label;  // a tab before the shortcut ("&Close\tAlt+F4") written as \t
        for (size_t at = text.find(L'\t'); at != std::wstring::npos; at = text.find(L'\t', at + 2))
            text.replace(at, 1, L"\\t");
        items += line + Utf8(text) + "\n";
    }
    return items;
}

std::string Report() {
    std::string report;
    char line[512];
    Search top;
    EnumWindows(CollectOwn, reinterpret_cast<LPARAM>(&top));
    for (HWND window : top.windows) {
        const FontFacts font = FontOf(window);
        std::snprintf(line, sizeof line, "window\t%p\t%u\t%s\t%s\t%ld\t", static_cast<void*>(window), DpiOf(window),
                      Icon(window, ICON_BIG).c_str(), Icon(window, ICON_SMALL).c_str(), font.height);
        report += line + Utf8(Caption(window)) + "\n";
        Search children;
        children.windows.push_back(window);
        EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
        for (size_t i = 1; i < children.windows.size(); ++i) {
            HWND child = children.windows[i];
            const FontFacts childFont = FontOf(child);
            wchar_t className[64] = {};
            GetClassNameW(child, className, 64);
            std::snprintf(line, sizeof line, "control\t%p\t%d\t%ld\t%d\t", static_cast<void*>(child),
                          GetDlgCtrlID(child), childFont.height, childFont.textHeight);
            report += line + Utf8(className) + "\t" + Utf8(childFont.face) + "\n";
        }
        report += MenuItems(window);
    }
    return report;
}

// Writes the report beside this DLL under a temporary name and then renames it, so that the
// test never reads half of it.
void WriteReport(const std::string& report) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(g_module, self, MAX_PATH);
    const std::wstring path = std::wstring(self) + L"." + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const std::wstring temporary = path + L".part";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    const bool ok = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr) &&
                    written == report.size();
    CloseHandle(file);
    if (ok) MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Runs after the loader has let go of the DLL's DllMain: it may send messages and wait.
DWORD WINAPI Inspect(void*) {
    WriteReport(Report());
    FreeLibraryAndExitThread(g_module, 0);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        DisableThreadLibraryCalls(module);
        HANDLE thread = CreateThread(nullptr, 0, Inspect, nullptr, 0, nullptr);
        if (!thread) return FALSE;
        CloseHandle(thread);
    }
    return TRUE;
}
