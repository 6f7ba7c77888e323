// The template's bracketed placeholders: %[TARGET:PARTS], parts of the name
// joined and converted once for one target; %[PARTS], the parts raw;
// %[c:START+STEP:WIDTH], a counter that starts and steps; and the file's
// facts: %[size], %[modified:FMT], %[sha256]...
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/FactText.h"
#include "core/FileFacts.h"
#include "core/QuoteTargets.h"

// The most digits START and STEP may have: a longer number leaves the form
// as written, so every value fits in 64 bits with room to spare.
constexpr size_t kMaxCounterDigits = 9;

// Which of a file's times a form shows.
enum class TimeKind : uint8_t { Modified, Created };

struct BracketForm {
    enum class Kind { None, Quoted, Parts, Counter, Size, Time, Digest };
    Kind kind = Kind::None;
    // Quoted: the target; Quoted and Parts: the letters of the parts
    // (f d p n e u r), in order.
    const QuoteTarget* target = nullptr;
    std::string_view parts;
    // Counter: START + (count - 1) x STEP, zero-padded to WIDTH.
    int64_t start = 0;
    int64_t step = 1;
    uint32_t width = 0;
    SizeStyle sizeStyle = SizeStyle::Bytes;
    // Time: which time, in UTC or local time, and its format: the letters
    // of FMT, checked; empty for ISO 8601.
    TimeKind time = TimeKind::Modified;
    bool utc = false;
    std::string_view timeFormat;
    DigestKind digest = DigestKind::Md5;
    size_t end = 0;  // the index just after the ']'
};

// Reads the form at format[i], which starts "%[". Kind::None when no
// complete, valid form starts there: the text then means what it always
// meant ("%[" is an unknown placeholder, kept as written). Reads no further
// than the next character that no form holds ('[' among them), so reading
// every "%[" of a template takes linear time.
BracketForm ReadBracketForm(std::string_view format, size_t i);
