// POSIX back end: the template's line end, the name rules and Run's target.
#include "framework/System.h"

const char* TemplateLineEnd() { return "\\n"; }

NameRules PlatformNameRules() { return NameRules::Posix; }

const char* ScriptTarget() { return "sh"; }
