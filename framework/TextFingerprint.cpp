// The fingerprint: eight lanes, each adding up its words and the products of
// the two halves of each word keyed with a constant of the lane (a multiply
// whose result no later multiply waits for, so the processor takes about a
// word a cycle, and a compiler may take several at once); every 16 stripes
// each lane is stirred so that its high bits reach the low ones. The lanes,
// the text's length and its last bytes are folded together at the end and
// mixed so that every input bit reaches every output bit.
#include "framework/TextFingerprint.h"

#include <cstring>

namespace {

// A stripe's eight keys start at its place among the 16 stripes between two
// stirs, so that words that trade places between stripes change the sums.
constexpr std::uint64_t kKeys[24] = {
    0xbe4ba423396cfeb8ull, 0x1cad21f72c81017cull, 0xdb979083e96dd4deull, 0x1f67b3b7a4a44072ull, 0x78e5c0cc4ee679cbull,
    0x2172ffcc7dd05a82ull, 0x8e2443f7744608b8ull, 0x4c263a81e69035e0ull, 0xcb00c391bb52283cull, 0xa32e531b8b65d088ull,
    0x4ef90da297486471ull, 0xd8acdea946ef1938ull, 0x3f349ce33f76faa8ull, 0x1d4f0bc7c7bbdcf9ull, 0x3159b4cd4be0518aull,
    0x647378d9c97e9fc8ull, 0xc3ebd33483acc5eaull, 0xeb6313faffa081c5ull, 0x49daf0b751dd0d17ull, 0x9e68d429265516d3ull,
    0xfca1477d58be162bull, 0xce31d07ad1b8f88full, 0x280416958f3acb45ull, 0x7e404bbbcafbd7afull};
constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87ull;
constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4full;
constexpr std::uint64_t kPrime3 = 0x165667b19e3779f9ull;
constexpr std::uint64_t kStripesPerStir = 16;
constexpr size_t kStripe = 64;

// In the machine's byte order: a fingerprint never leaves the process.
std::uint64_t Word(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

// Whole stripes into lanes the text cannot alias: the compiler keeps them in
// registers, where members written through `this` would be stored back after
// every word in case the text's bytes overlapped them.
void AddStripes(std::uint64_t (&lanes)[8], std::uint64_t& stripes, const unsigned char* p, size_t count) {
    std::uint64_t local[8];
    std::memcpy(local, lanes, sizeof local);
    std::uint64_t done = stripes;
    for (; count > 0; --count, p += kStripe) {
        const std::uint64_t* keys = kKeys + done % kStripesPerStir;
        for (size_t lane = 0; lane < 8; ++lane) {
            const std::uint64_t word = Word(p + 8 * lane);
            const std::uint64_t keyed = word ^ keys[lane];
            local[lane ^ 1] += word;  // the word itself, which the product alone would not tell apart
            local[lane] += (keyed & 0xffffffffull) * (keyed >> 32);
        }
        if (++done % kStripesPerStir == 0) {
            for (size_t lane = 0; lane < 8; ++lane)
                local[lane] = (local[lane] ^ (local[lane] >> 47) ^ kKeys[lane]) * kPrime1;
        }
    }
    std::memcpy(lanes, local, sizeof local);
    stripes = done;
}

}  // namespace

void TextFingerprint::Add(std::string_view text) {
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    if (m_pendingLength > 0) {
        const size_t take = left < kStripe - m_pendingLength ? left : kStripe - m_pendingLength;
        std::memcpy(m_pending + m_pendingLength, p, take);
        m_pendingLength += take;
        p += take;
        left -= take;
        if (m_pendingLength < kStripe) return;
        AddStripes(m_lanes, m_stripes, m_pending, 1);
        m_pendingLength = 0;
    }
    AddStripes(m_lanes, m_stripes, p, left / kStripe);
    p += left / kStripe * kStripe;
    left %= kStripe;
    std::memcpy(m_pending, p, left);
    m_pendingLength = left;
}

std::uint64_t TextFingerprint::Value() const {
    const std::uint64_t length = m_stripes * kStripe + m_pendingLength;
    std::uint64_t h = length * kPrime1;
    for (size_t lane = 0; lane < 8; ++lane) h = Mix(h ^ m_lanes[lane] ^ kKeys[lane]) + kPrime3;
    // The last bytes, short of a stripe, zero-padded: the length tells "ab" from "ab\0".
    unsigned char tail[kStripe] = {};
    std::memcpy(tail, m_pending, m_pendingLength);
    for (size_t i = 0; i < m_pendingLength; i += 8) h = Mix(h ^ (Word(tail + i) * kPrime2)) + kPrime1;
    return Mix(h);
}

std::uint64_t TextFingerprint::Of(std::string_view text) {
    TextFingerprint fingerprint;
    fingerprint.Add(text);
    return fingerprint.Value();
}
