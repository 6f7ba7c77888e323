// The window's options through its menus, with real keys and clicks.
#include "OptionsMenu.h"

#include <algorithm>

#include "Keys.h"
#include "Mouse.h"
#include "ProcessWindows.h"
#include "Wait.h"
#include "res/resource.h"

namespace e2e {

namespace {

POINT ClientCorner(HWND window, bool topRight) {
    RECT client{};
    GetClientRect(window, &client);
    POINT at = topRight ? POINT{client.right - 2, 2} : POINT{2, client.bottom - 2};
    ClientToScreen(window, &at);
    return at;
}

}  // namespace

POINT WindowBackground(const TarnixProcess& tarnix) { return ClientCorner(tarnix.MainWindow(), false); }

POINT OtherWindowBackground(const TarnixProcess& tarnix) { return ClientCorner(tarnix.MainWindow(), true); }

POINT WindowCaption(const TarnixProcess& tarnix) {
    RECT window{};
    GetWindowRect(tarnix.MainWindow(), &window);
    POINT client{0, 0};
    ClientToScreen(tarnix.MainWindow(), &client);
    return POINT{(window.left + window.right) / 2, (window.top + client.y) / 2};
}

bool ClickToForeground(const TarnixProcess& tarnix) {
    return ClickAt(WindowBackground(tarnix)) && WaitUntil([&] { return GetForegroundWindow() == tarnix.MainWindow(); });
}

HWND OpenOptionsMenu(const TarnixProcess& tarnix, OptionsMenuOpener how, POINT* expectedAt) {
    POINT at{-1, -1};
    const HWND clear = tarnix.Control(IDC_CLEAR);
    switch (how) {
    case OptionsMenuOpener::WindowMenuByKeys:
        if (!PressKeys({VK_MENU, VK_SPACE})) return nullptr;
        break;
    case OptionsMenuOpener::RightClickBackground:
        at = WindowBackground(tarnix);
        if (!RightClickAt(at)) return nullptr;
        break;
    case OptionsMenuOpener::RightClickButton:
        at = CentreOf(clear);
        if (!RightClickAt(at)) return nullptr;
        break;
    case OptionsMenuOpener::ShiftF10OnButton: {
        // The dialog manager's way of moving the focus, as Tab does.
        PostMessageA(tarnix.MainWindow(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(clear), TRUE);
        if (!tarnix.Sync() || FocusedWindowOf(tarnix.MainWindow()) != clear) return nullptr;
        if (!PressKeys({VK_SHIFT, VK_F10})) return nullptr;
        RECT button{};
        GetWindowRect(clear, &button);
        at = POINT{button.left, button.bottom};
        break;
    }
    }
    if (expectedAt) *expectedAt = at;
    return WaitForProcessWindow(tarnix.Pid(), "#32768");
}

std::vector<MenuItemFacts> MenuEntries(const TarnixProcess& tarnix, HWND popup) {
    const auto windows = InspectWindows(tarnix.Process());
    const WindowFacts* facts = windows ? FindWindowFacts(*windows, popup) : nullptr;
    return facts ? facts->menu : std::vector<MenuItemFacts>();
}

const MenuItemFacts* FindMenuEntry(const std::vector<MenuItemFacts>& entries, UINT id) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const MenuItemFacts& e) { return e.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

bool CloseMenu(const TarnixProcess& tarnix, HWND popup) {
    RECT covered{};
    GetWindowRect(popup, &covered);
    const POINT background = WindowBackground(tarnix);
    const POINT at = PtInRect(&covered, background) ? OtherWindowBackground(tarnix) : background;
    return ClickAt(at) && WaitUntil([&] { return !IsWindowVisible(popup); });
}

bool MenuChoiceTaken(const TarnixProcess& tarnix, HWND popup) {
    return WaitUntil([&] { return !IsWindowVisible(popup); }) && tarnix.Sync();
}

bool SetOptionByMenu(const TarnixProcess& tarnix, UINT id, bool on, OptionsMenuOpener how) {
    for (int round = 0; round < 2; ++round) {
        const HWND menu = OpenOptionsMenu(tarnix, how);
        if (!menu) return false;
        const std::vector<MenuItemFacts> entries = MenuEntries(tarnix, menu);
        const MenuItemFacts* entry = FindMenuEntry(entries, id);
        if (!entry) {
            CloseMenu(tarnix, menu);
            return false;
        }
        // The second round only reads the state the first one chose.
        if (entry->checked == on) return CloseMenu(tarnix, menu);
        if (round == 1) {
            CloseMenu(tarnix, menu);
            return false;
        }
        const RECT& r = entry->place;
        if (!ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}) || !MenuChoiceTaken(tarnix, menu))
            return false;
    }
    return false;
}

}  // namespace e2e
