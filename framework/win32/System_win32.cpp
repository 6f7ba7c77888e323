// Win32 back end: code page facts.
#include "framework/win32/Win32.h"

#include "framework/System.h"

char AfxPathSeparator() { return '\\'; }
