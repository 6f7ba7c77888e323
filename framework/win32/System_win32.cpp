// Win32 back end: the template's line end and the name rules.
#include "framework/win32/Win32.h"

#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\r\\n"; }

NameRules AfxNameRules() { return NameRules::Windows; }
