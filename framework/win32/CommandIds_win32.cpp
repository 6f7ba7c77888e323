// Win32 back end: the standard commands by Windows' numbers (IDOK and IDCANCEL
// are what the dialog manager sends for Enter and Escape).
#include "framework/win32/Win32.h"

#include "framework/Types.h"

const UINT ID_HELP = 0xE146;
const UINT kIdOk = IDOK;
const UINT kIdCancel = IDCANCEL;
