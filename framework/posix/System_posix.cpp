// POSIX back end: the template's line end, the name rules and Run's target.
#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\n"; }

NameRules AfxNameRules() { return NameRules::Posix; }

const char* AfxScriptTarget() { return "sh"; }
