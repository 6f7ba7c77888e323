// Qt back end: the standard commands. Qt has no numbers of its own for them; these are the
// Windows build's, so that both builds read alike in a debugger.
#include "framework/Types.h"

const UINT ID_HELP = 0xE146;
const UINT kIdOk = 1;
const UINT kIdCancel = 2;
