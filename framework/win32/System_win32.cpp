// Win32 back end: the template's line end, the name rules and Run's target.
#include "framework/win32/Win32.h"

#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\r\\n"; }

NameRules AfxNameRules() { return NameRules::Windows; }

const char* AfxScriptTarget() { return "cmd"; }
