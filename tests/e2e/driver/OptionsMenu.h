// The window's two options as a user reaches them: the window menu (Alt+Space) and the popup
// a right click or Shift+F10 opens, worked with real keys and clicks. What a menu holds is
// read inside the program (WindowReport.h): Wine keeps a menu in its process.
#pragma once

#include <windows.h>

#include <vector>

#include "WindowReport.h"
#include "TarnixProcess.h"

namespace e2e {

// How a menu with the options is opened.
enum class OptionsMenuOpener {
    WindowMenuByKeys,      // Alt+Space
    RightClickBackground,  // a real right click on the window outside its controls
    RightClickButton,      // a real right click on "Clear"
    ShiftF10OnButton,      // Shift+F10 with "Clear" focused
};

// Points of the main window outside every control: the client area's bottom-left corner,
// left of and below the check boxes; and its top-right corner, right of and above the
// output's frame.
POINT WindowBackground(const TarnixProcess& tarnix);
POINT OtherWindowBackground(const TarnixProcess& tarnix);
// The middle of the main window's caption, above the client area.
POINT WindowCaption(const TarnixProcess& tarnix);

// Makes the main window the foreground one with a real click on its background, so that real
// keys reach it. False if it did not become so.
bool ClickToForeground(const TarnixProcess& tarnix);

// Opens a menu as `how` says and returns its window once it shows, with where it should
// stand (its top-left corner; {-1, -1} for anywhere). nullptr if none showed.
HWND OpenOptionsMenu(const TarnixProcess& tarnix, OptionsMenuOpener how, POINT* expectedAt = nullptr);

// The entries of a menu that shows, as the program holds them; empty if they could not be
// read.
std::vector<MenuItemFacts> MenuEntries(const TarnixProcess& tarnix, HWND popup);
// The entry with command `id`; nullptr if there is none.
const MenuItemFacts* FindMenuEntry(const std::vector<MenuItemFacts>& entries, UINT id);

// Closes a menu without choosing from it: a real click outside it, on the window's
// background, ends the menu wholly (after Alt+Space, Escape would leave the caption's menu
// mode on, and a second one would reach the output box, which closes the window). The click
// goes to whichever corner the menu does not cover.
bool CloseMenu(const TarnixProcess& tarnix, HWND popup);

// Waits until a choice from the menu has been taken: the menu gone, and the command it
// posted handled.
bool MenuChoiceTaken(const TarnixProcess& tarnix, HWND popup);

// Sets the option with command `id` to `on` as a user does: opens the menu `how` says, reads
// the entry's check mark, and if it differs chooses the entry with a real click on it,
// otherwise closes the menu. The main window must be the foreground one for the keys'
// openers. False if a step failed or the menu does not show the state afterwards.
bool SetOptionByMenu(const TarnixProcess& tarnix, UINT id, bool on, OptionsMenuOpener how);

}  // namespace e2e
