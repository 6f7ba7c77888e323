// POSIX back end: the path separator.
#include "framework/System.h"

char AfxPathSeparator() { return '/'; }
