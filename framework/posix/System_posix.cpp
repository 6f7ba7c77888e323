// POSIX back end: the template's line end, the name rules and Run's interpreter.
#include "framework/System.h"

const char* TemplateLineEnd() { return "\\n"; }

NameRules PlatformNameRules() { return NameRules::Posix; }

ScriptDialect PlatformScriptDialect() { return ScriptDialect::PosixShell; }
