// What the data exchange last exchanged with one box: enough to tell, without
// reading the box, whether it still holds that text and whether a member's
// text extends it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/Controls.h"

struct ExchangedText {
    TextStamp stamp = kNoTextStamp;  // the box's stamp just after; kNoTextStamp: nothing known
    size_t length = 0;               // the text's length in bytes
    std::uint64_t signature = 0;     // its fingerprint (DataExchange.cpp says of which bytes)
};
