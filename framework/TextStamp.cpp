// The stamps the back ends give edit boxes' texts; see Controls.h.
#include "framework/Controls.h"

TextStamp NewTextStamp() {
    static TextStamp last = kNoTextStamp;
    if (++last == kNoTextStamp) ++last;
    return last;
}
