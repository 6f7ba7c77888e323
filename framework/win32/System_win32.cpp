// Win32 back end: the path separator.
#include "framework/win32/Win32.h"

#include "framework/System.h"

char AfxPathSeparator() { return '\\'; }

const char* AfxTemplateLineEnd() { return "\\r\\n"; }
