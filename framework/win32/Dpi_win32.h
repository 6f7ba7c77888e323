// Win32 back end: the DPI a window is shown at, and the sizes that follow from it. The
// program runs on Windows 7 and later; the per-monitor calls of Windows 10 are looked up
// when first needed and used only where the system has them.
#pragma once
#include "framework/win32/Win32.h"

// The DPI of the whole screen, as the program was started with it.
UINT SystemDpi();

// The DPI the window is shown at: its monitor's where the system scales per monitor
// (Windows 10 1607 and later), the system's elsewhere.
UINT WindowDpi(HWND window);

// A system metric (SM_CXICON, SM_CXSMICON, ...) at `dpi`. Where the system cannot give it
// for another DPI than its own, its own value scaled.
int MetricForDpi(int index, UINT dpi);

// The window rectangle whose client area is `client`, for a window of these styles (no
// menu) at `dpi`. Where the system cannot give the frame for another DPI, its own frame.
RECT FrameForDpi(const RECT& client, DWORD style, DWORD exStyle, UINT dpi);

// Turns off the dialog manager's own answer to a change of DPI (Windows 10 1703 and later
// have one), so that the back end's (DialogLayout_win32.h) is the only one: the same on
// every system. Does nothing where the system has none.
void TakeOverDpiChanges(HWND dialog);
