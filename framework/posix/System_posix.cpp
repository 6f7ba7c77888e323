// POSIX back end: the template's line end.
#include "framework/System.h"

const char* AfxTemplateLineEnd() { return "\\n"; }
