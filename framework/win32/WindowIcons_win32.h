// Win32 back end: a window's big and small icons, each drawn for the window's DPI.
#pragma once
#include "framework/win32/Win32.h"

// Gives the window `icon` as its big (ICON_BIG) or small icon, at the size that kind of icon
// has at the window's DPI: an icon loaded from the program's resources is loaded again at
// that size (the resource's own image for it where it has one, never a smaller one scaled
// up); any other icon is given as it is. The caller keeps owning `icon`; the sized copy
// belongs to the window and is destroyed with it (ReleaseWindowIcons) or replaced.
void SetWindowIcon(HWND window, HICON icon, bool big);

// Gives the window its icons again at the sizes for `dpi` (after a move to a monitor of
// another DPI). Nothing for a window that was given none.
void ResizeWindowIcons(HWND window, UINT dpi);

// Takes the icons from the window and destroys the copies made for it: call when the window
// is being destroyed.
void ReleaseWindowIcons(HWND window);
