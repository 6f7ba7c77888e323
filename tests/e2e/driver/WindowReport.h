// What the program's windows hold that another process cannot ask of them (their icons and
// fonts are the program's own objects): the inspector (reporter/Reporter.cpp, a DLL built
// beside the tests) is loaded into the program, writes it down and unloads itself.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "../reporter/IconPixels.h"

namespace e2e {

struct ControlFacts {
    HWND hwnd = nullptr;
    int id = 0;
    long fontHeight = 0;  // the LOGFONT's lfHeight (negative: the character height); 0: no font
    int textHeight = 0;   // the font's tmHeight, as the control draws it
    std::string className;
    std::string fontFace;
};

// An entry of a menu, as its menu holds it.
struct MenuItemFacts {
    UINT id = 0;  // 0 for a separator
    bool separator = false;
    bool submenu = false;
    bool checked = false;
    bool greyed = false;
    RECT place{};       // on the screen, while the menu is shown
    std::string label;  // UTF-8, its '&' kept, a tab written as the two characters \t
};

struct WindowFacts {
    HWND hwnd = nullptr;
    unsigned dpi = 0;  // GetDpiForWindow in the program; 0 where the system lacks it
    IconLook bigIcon, smallIcon;
    long fontHeight = 0;  // the window's own font (a dialog's template font)
    std::string caption;
    std::vector<ControlFacts> controls;  // the window's children, in Z order
    // A popup menu's entries (a window of class "#32768"), or the window menu's of a window
    // that has one.
    std::vector<MenuItemFacts> menu;
};

// The visible top-level windows of `process` (a process of the test's architecture, opened
// with the rights CreateProcess gives) with their controls, as the inspector found them.
// nullopt if the inspector could not be loaded there or wrote nothing within `timeout`.
std::optional<std::vector<WindowFacts>> InspectWindows(HANDLE process, DWORD timeoutMs = 15000);

// The facts of one window out of an inspection; nullptr if it is not among them.
const WindowFacts* FindWindowFacts(const std::vector<WindowFacts>& windows, HWND window);

}  // namespace e2e
