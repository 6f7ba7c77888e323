// Real clicks through SendInput, and the Z order of the top-level windows.
#include "Mouse.h"

#include "Wait.h"

namespace e2e {

namespace {

// SendInput's absolute coordinates run from 0 to 65535 across the primary screen.
LONG Normalised(LONG value, int size) { return static_cast<LONG>((value * 65535LL + size / 2) / (size - 1)); }

bool Click(POINT screen, DWORD down, DWORD up) {
    if (!SetCursorPos(screen.x, screen.y)) return false;
    INPUT inputs[3]{};
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dx = Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN));
    inputs[0].mi.dy = Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = down;
    inputs[2].mi.dwFlags = up;
    return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

}  // namespace

bool ClickAt(POINT screen) { return Click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

bool RightClickAt(POINT screen) { return Click(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

POINT CentreOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

HWND TopLevelWindowAt(POINT screen) {
    HWND window = WindowFromPoint(screen);
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

bool ClickToFocus(HWND target) {
    const HWND top = GetAncestor(target, GA_ROOT);
    return WaitUntil([&] { return TopLevelWindowAt(CentreOf(target)) == top; }) && ClickAt(CentreOf(target)) &&
           WaitUntil([&] { return GetForegroundWindow() == top; });
}

void MoveBelow(HWND window, HWND owner) {
    RECT below{};
    GetWindowRect(owner, &below);
    SetWindowPos(window, nullptr, below.left, below.bottom + 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper) return true;
        if (w == lower) return false;
    }
    return false;
}

}  // namespace e2e
