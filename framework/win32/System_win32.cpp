// Win32 back end: the template's line end, the name rules and Run's target.
#include "framework/win32/Win32.h"

#include "framework/System.h"

const char* TemplateLineEnd() { return "\\r\\n"; }

NameRules PlatformNameRules() { return NameRules::Windows; }

const char* ScriptTarget() { return "cmd"; }
