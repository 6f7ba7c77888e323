// Real clicks: the mouse's input through the system's input queue, as a user's hand gives it,
// and where windows stand on the screen.
#pragma once

#include <windows.h>

namespace e2e {

// Moves the pointer to `screen` and presses and releases the left button there (SendInput).
// The click goes where the system sends a user's click: to the window under the pointer, or
// nowhere when that window is disabled. Returns once the input is queued (false if the
// system refused it), before the program handled it: look for its effect.
bool ClickAt(POINT screen);
// The same with the right button: what asks for a context menu.
bool RightClickAt(POINT screen);

// The middle of a window on the screen.
POINT CentreOf(HWND window);

// The top-level window that a click at `screen` would reach (GetAncestor of WindowFromPoint).
HWND TopLevelWindowAt(POINT screen);

// A real click on `target` that makes its top-level window the foreground one: waits until a
// click there would reach that window, clicks, and waits until it is in front. False if a wait
// ran out or the system refused the click.
bool ClickToFocus(HWND target);

// Moves `window` just below `owner`, off the controls a test clicks, as a user moves it aside.
void MoveBelow(HWND window, HWND owner);

// Whether `upper` stands above `lower` in the Z order of the top-level windows.
bool IsAbove(HWND upper, HWND lower);

}  // namespace e2e
