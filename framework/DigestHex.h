// Digests as text: lower-case hex, two digits a byte, in the order the bytes come.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline std::string HexOf(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 15];
    }
    return hex;
}

// A CRC-32 as zip and SFV files write it: 8 digits, most significant first.
inline std::string Crc32Hex(uint32_t crc) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                                    static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    return HexOf(bytes, 4);
}
