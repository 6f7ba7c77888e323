// Keys posted to a control, so that the program's own modal loop and dialog manager see them.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace e2e {

// Posts a key press to `window` as the keyboard would deliver it: WM_KEYDOWN, then
// WM_KEYUP, with repeat count 1 and the key's scan code. The program's message loop
// translates the key down into WM_CHAR itself (TranslateMessage), so Enter in a multi-line
// edit adds exactly one line, and its dialog manager (IsDialogMessage) sees Enter, Escape
// and Tab. For F1, WM_KEYF1 is posted between the two, as Wine does for a real F1 (it then
// becomes WM_HELP). Returns false if a post failed (the window is gone). Posted, so it
// returns before the program handled the key: poll for the effect.
bool PostKey(HWND window, WORD virtualKey);

// Posts WM_CHAR for each byte of `text` (ANSI), as typing those characters would give after
// translation. False if a post failed.
bool PostChars(HWND window, const std::string& text);

// Posts WM_CHAR for each UTF-16 unit of `text` in its wide form (PostMessageW), as typing
// them on a Unicode keyboard layout gives a Unicode window. False if a post failed.
bool PostCharsWide(HWND window, const std::wstring& text);

// Presses `keys` through the system's input queue (SendInput), as a user's keyboard does: each
// key down in the order given, then each key up in reverse, so {VK_MENU, VK_F4} is Alt+F4. The
// keys go where the system sends a user's keys: to the focus of the foreground window (make it
// so with a real click). Returns once the input is queued (false if the system refused it),
// before the program handled it: look for its effect.
bool PressKeys(std::initializer_list<WORD> keys);

}  // namespace e2e
