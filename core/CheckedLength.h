// Sums of text lengths that cannot wrap around: size_t has 32 bits in the
// 32-bit program, where an output near the longest string (1 GiB there) plus
// one more expansion would otherwise wrap to a small length.
#pragma once
#include <cstddef>
#include <stdexcept>

// a + b, or std::length_error when the sum would pass `limit` (a string's
// max_size(), say). The caller's handler reports it as out of memory.
inline size_t AddLength(size_t a, size_t b, size_t limit) {
    if (a > limit || b > limit - a) throw std::length_error("text longer than the longest string");
    return a + b;
}
