// POSIX back end: code page facts. Names are UTF-8 here,
// where no byte of a character can be taken for a separator or a dot.
#include "framework/System.h"

char AfxPathSeparator() { return '/'; }
