// Sizes and times as text, with integer arithmetic only: no locale, no
// floating point, the same bytes on every platform.
#include "core/FactText.h"

#include "core/Text.h"

namespace {

// The most bytes one conversion of a time format writes: a sign, 19 digits
// of a 64-bit magnitude, and the offset's separator and minutes.
constexpr size_t kMostPerConversion = 24;

// value in decimal, zero-padded to width digits: written from its end, so
// the padding is the zeros of the value itself.
char* PutUnsigned(char* at, uint64_t value, int width = 1) {
    int digits = 1;
    for (uint64_t limit = 10; digits < 20 && value >= limit; limit *= 10) ++digits;
    char* const end = at + (digits > width ? digits : width);
    for (char* p = end; p != at; value /= 10) *--p = static_cast<char>('0' + value % 10);
    return end;
}

// value with at least width digits, its sign before them.
char* PutSigned(char* at, int64_t value, int width) {
    if (value < 0) *at++ = '-';
    return PutUnsigned(at, value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), width);
}

// The offset east of UTC as +HHMM, or +HH:MM with a colon.
char* PutOffset(char* at, int offsetMinutes, bool colon) {
    const int64_t minutes = offsetMinutes;
    *at++ = minutes < 0 ? '-' : '+';
    const uint64_t magnitude = minutes < 0 ? static_cast<uint64_t>(-minutes) : static_cast<uint64_t>(minutes);
    at = PutUnsigned(at, magnitude / 60, 2);
    if (colon) *at++ = ':';
    return PutUnsigned(at, magnitude % 60, 2);
}

char* PutConversion(char* at, const CivilTime& time, char conversion) {
    switch (conversion) {
    case 'Y': return PutSigned(at, time.year, 4);
    case 'm': return PutSigned(at, time.month, 2);
    case 'd': return PutSigned(at, time.day, 2);
    case 'H': return PutSigned(at, time.hour, 2);
    case 'M': return PutSigned(at, time.minute, 2);
    case 'S': return PutSigned(at, time.second, 2);
    case 'j': return PutSigned(at, time.dayOfYear, 3);
    case 'z': return PutOffset(at, time.offsetMinutes, false);
    case ':':
        if (!time.utc) return PutOffset(at, time.offsetMinutes, true);
        *at++ = 'Z';
        return at;
    default: *at++ = conversion; return at;  // "%%"
    }
}

}  // namespace

char* PutSize(char* at, uint64_t size, SizeStyle style) {
    if (style == SizeStyle::Bytes) return PutUnsigned(at, size);
    static constexpr std::string_view kIecUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    static constexpr std::string_view kSiUnits[] = {"B", "kB", "MB", "GB", "TB"};
    constexpr size_t kLastUnit = 4;
    const std::string_view* units = style == SizeStyle::Iec ? kIecUnits : kSiUnits;
    const uint64_t base = style == SizeStyle::Iec ? 1024 : 1000;
    size_t unit = 0;
    uint64_t divisor = 1;
    while (unit < kLastUnit && size / divisor >= base) {
        divisor *= base;
        ++unit;
    }
    // rest < divisor <= 2^40: rest * 20 + divisor cannot overflow.
    uint64_t value = size;
    for (;;) {
        if (unit == 0) break;  // bytes are exact
        const uint64_t whole = size / divisor, rest = size % divisor;
        if (whole < 10) {
            const uint64_t tenths = whole * 10 + (rest * 20 + divisor) / (divisor * 2);
            if (tenths < 100) {
                at = PutUnsigned(at, tenths / 10);
                *at++ = '.';
                *at++ = static_cast<char>('0' + tenths % 10);
                *at++ = ' ';
                return PutBytes(at, units[unit]);
            }
            value = 10;  // 9.95 and up
        } else {
            value = whole + (rest * 2 >= divisor ? 1 : 0);
        }
        if (value < base || unit == kLastUnit) break;
        divisor *= base;  // 1023.5 KiB is 1.0 MiB
        ++unit;
    }
    at = PutUnsigned(at, value);
    *at++ = ' ';
    return PutBytes(at, units[unit]);
}

std::string SizeText(uint64_t size, SizeStyle style) {
    char text[kMostSizeText];
    return std::string(text, PutSize(text, size, style));
}

size_t TimeRoom(std::string_view format) {
    size_t room = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            room += kMostPerConversion;
            ++i;
        } else {
            ++room;
        }
    }
    return room;
}

char* PutTime(char* at, const CivilTime& time, std::string_view format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size())
            at = PutConversion(at, time, format[++i]);
        else
            *at++ = format[i];
    }
    return at;
}

std::string TimeText(const CivilTime& time, std::string_view format) {
    std::string text(TimeRoom(format), '\0');
    text.resize(static_cast<size_t>(PutTime(&text[0], time, format) - text.data()));
    return text;
}
