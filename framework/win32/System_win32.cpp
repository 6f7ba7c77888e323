// Win32 back end: the template's line end.
#include "framework/win32/Win32.h"

#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\r\\n"; }
