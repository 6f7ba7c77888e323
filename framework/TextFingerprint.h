// A 64-bit fingerprint of a text, taken in pieces: what the data exchange keeps
// of the text a box holds, instead of a copy of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Texts added in any pieces give the fingerprint of the text they make
// together, so a text's fingerprint extends to that of the text with more
// added without reading the first part again. Two different texts share a
// fingerprint by chance alone (about one pair in 2^64): it tells whether a
// text is still the one it was taken from, it does not guard against texts
// made to collide. It takes several bytes a cycle, yet a whole long output
// still costs about half a millisecond per 4.5 MB: the data exchange gives it
// samples of such a text.
class TextFingerprint {
public:
    void Add(std::string_view text);
    // The fingerprint of everything added so far; more may be added after.
    std::uint64_t Value() const;

    // The fingerprint of one whole text.
    static std::uint64_t Of(std::string_view text);

private:
    static constexpr size_t kStripe = 64;  // bytes taken at once: a word for each of eight lanes

    std::uint64_t m_lanes[8] = {};
    std::uint64_t m_stripes = 0;
    unsigned char m_pending[kStripe] = {};
    size_t m_pendingLength = 0;
};
