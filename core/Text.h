// Small helpers on the program's texts: UTF-8 bytes.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

// The text up to its first NUL byte: what a C string of it would hold, and so
// what the output box, the clipboard and a saved file receive.
inline std::string_view UpToFirstNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// The number of bytes of the character that starts at text[i]: its lead byte
// and the continuation bytes (0x80-0xBF) that follow it, as many as the lead
// byte announces. A byte that opens no character, or a sequence cut short,
// counts as far as it goes, so any bytes are read whole and in order.
inline size_t Utf8CharLength(std::string_view text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t announced = lead >= 0xF0 && lead <= 0xF7 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < announced && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// True when text is well-formed UTF-8: every character whole and in its
// shortest form, no surrogate halves, nothing past U+10FFFF.
inline bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Writes bytes at `at` and returns the end of them. Most pieces are a few
// bytes: two overlapping fixed-size copies cost less than a call to memcpy.
// An empty piece touches nothing, not even its (possibly null) data pointer.
inline char* PutBytes(char* at, std::string_view bytes) {
    const char* from = bytes.data();
    const size_t n = bytes.size();
    if (n > 16) {
        std::memcpy(at, from, n);
    } else if (n >= 8) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        at[0] = from[0];
        at[n / 2] = from[n / 2];
        at[n - 1] = from[n - 1];
    }
    return at + n;
}
