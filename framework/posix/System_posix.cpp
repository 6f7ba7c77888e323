// POSIX back end: the path separator and the line end.
#include "framework/System.h"

char AfxPathSeparator() { return '/'; }

const char* AfxTemplateLineEnd() { return "\\n"; }
