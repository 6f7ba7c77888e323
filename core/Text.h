// Small helpers on the program's texts: UTF-8 bytes.
#pragma once
#include <cstddef>
#include <string_view>

// The text up to its first NUL byte: what a C string of it would hold, and so
// what the output box, the clipboard and a saved file receive.
inline std::string_view UpToFirstNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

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
