// The program's dialogs, menus and icon as the layer's tables (framework/Resources.h): the
// dialog and the menu expanded from the same descriptions in res/*.def that the Windows
// resource script compiles, the icon's pictures those of res/icons.
#pragma once
#include "framework/Resources.h"

// The main dialog (IDD_LISTER_DIALOG), from res/ListerDialog.def.
const DialogTemplate& ListerDialogTemplate();

// The "Insert special..." popup (IDR_INSERT_MENU), from res/InsertMenu.def.
const MenuTemplate& InsertMenuTemplate();

// The window's options (IDR_OPTIONS_MENU), from res/OptionsMenu.def.
const MenuTemplate& OptionsMenuTemplate();

// The program's icon (IDR_MAINFRAME): the pictures of res/icons, as the program compiles them
// in (res/icons.qrc); a program without them gets an empty icon.
const IconTemplate& MainIconTemplate();
