// The window manager's stays-on-top state of a shown window on X11.
#pragma once

class QWindow;

namespace txqt {

// Asks the window manager to add or remove the window's _NET_WM_STATE_ABOVE (and the older
// _NET_WM_STATE_STAYS_ON_TOP), as the EWMH says a client changes the state of a mapped
// window. Qt sets these only before a window is mapped; switching its flags afterwards would
// mean unmapping it, and the window manager may then place it elsewhere. False where the
// display is not X11 (the caller falls back to Qt's flags).
bool RequestStaysOnTop(QWindow* window, bool on);

}  // namespace txqt
