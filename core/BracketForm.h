// The template's bracketed placeholders: %[TARGET:PARTS], parts of the name
// joined and converted once for one target, and %[c:START+STEP:WIDTH], a
// counter that starts and steps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/QuoteTargets.h"

// The most digits START and STEP may have: a longer number leaves the form
// as written, so every value fits in 64 bits with room to spare.
constexpr size_t kMaxCounterDigits = 9;

struct BracketForm {
    enum class Kind { None, Quoted, Counter };
    Kind kind = Kind::None;
    // Quoted: the target and the letters of the parts (f d p n e), in order.
    const QuoteTarget* target = nullptr;
    std::string_view parts;
    // Counter: START + (count - 1) x STEP, zero-padded to WIDTH.
    int64_t start = 0;
    int64_t step = 1;
    uint32_t width = 0;
    size_t end = 0;  // the index just after the ']'
};

// Reads the form at format[i], which starts "%[". Kind::None when no
// complete, valid form starts there: the text then means what it always
// meant ("%[" is an unknown placeholder, kept as written).
BracketForm ReadBracketForm(std::string_view format, size_t i);
