// Win32 back end: the template's line end, the name rules and Run's interpreter.
#include "framework/win32/Win32.h"

#include "framework/System.h"

const char* TemplateLineEnd() { return "\\r\\n"; }

NameRules PlatformNameRules() { return NameRules::Windows; }

ScriptDialect PlatformScriptDialect() { return ScriptDialect::Cmd; }
