// POSIX back end: the template's line end and the name rules.
#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\n"; }

NameRules AfxNameRules() { return NameRules::Posix; }
