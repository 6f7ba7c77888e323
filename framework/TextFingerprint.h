// A 64-bit fingerprint of a text, taken in pieces: what the data exchange keeps
// of the text a box holds, instead of a copy of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The streaming state's layout, so that a fingerprint is a plain member (no allocation).
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

// XXH3, the 64-bit hash of xxHash, streamed. Texts added in any pieces give the
// fingerprint of the text they make together, so a text's fingerprint extends
// to that of the text with more added without reading the first part again.
// Two different texts share a fingerprint by chance alone (about one pair in
// 2^64): it tells whether a text is still the one it was taken from, it does
// not guard against texts made to collide. It reads gigabytes a second, yet a
// whole long output read at every exchange would still cost a drop onto a long
// list a noticeable share: the data exchange gives it samples of such a text.
class TextFingerprint {
public:
    TextFingerprint();

    void Add(std::string_view text);
    // The fingerprint of everything added so far; more may be added after.
    std::uint64_t Value() const;

    // The fingerprint of one whole text.
    static std::uint64_t Of(std::string_view text);

private:
    XXH3_state_t m_state;
};
