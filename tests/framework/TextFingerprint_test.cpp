// The text fingerprint: the same for a text however it is cut into pieces, and different for
// the near-misses a box's text goes through (one byte changed, moved, added or taken away).
#include "framework/TextFingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string SampleText(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) text += "C:\\Data\\file_" + std::to_string(i) + ".txt\r\n";
    text.resize(length);
    return text;
}

TEST(TextFingerprint, AnyCutIntoPiecesGivesTheWholeTextsFingerprint) {
    // Around the lengths where the hash changes its way (16, 128 and 240 bytes taken whole; 64-byte
    // stripes, 256-byte buffer and 1024-byte blocks when streamed).
    for (size_t length :
         {0u, 1u, 3u, 4u, 8u, 9u, 16u, 17u, 63u, 64u, 65u, 128u, 129u, 240u, 241u, 256u, 257u, 1024u, 1025u}) {
        const std::string text = SampleText(length);
        const std::uint64_t whole = TextFingerprint::Of(text);
        for (size_t cut = 0; cut <= length; ++cut) {
            SCOPED_TRACE("length " + std::to_string(length) + ", cut at " + std::to_string(cut));
            TextFingerprint pieces;
            pieces.Add(std::string_view(text).substr(0, cut));
            pieces.Add(std::string_view(text).substr(cut));
            EXPECT_EQ(pieces.Value(), whole);
        }
    }
}

TEST(TextFingerprint, ValueMayBeTakenAndMoreAddedAfter) {
    const std::string text = SampleText(500);
    TextFingerprint growing;
    for (size_t i = 0; i < text.size(); i += 37) {
        growing.Add(std::string_view(text).substr(i, 37));
        const size_t seen = std::min(text.size(), i + 37);
        EXPECT_EQ(growing.Value(), TextFingerprint::Of(std::string_view(text).substr(0, seen))) << seen;
    }
}

TEST(TextFingerprint, NearMissesAllDiffer) {
    const std::string base = SampleText(200);
    std::vector<std::string> texts = {
        base, "", std::string(1, '\0'), std::string(2, '\0'), std::string(32, '\0'), std::string(33, '\0')};
    for (size_t i = 0; i < base.size(); ++i) {
        std::string flipped = base;
        flipped[i] = static_cast<char>(flipped[i] ^ 1);  // one bit
        texts.push_back(flipped);
        texts.push_back(base.substr(0, i));  // cut short
        std::string without = base;
        without.erase(i, 1);  // one byte taken away
        texts.push_back(without);
        if (i + 1 < base.size() && base[i] != base[i + 1]) {
            std::string swapped = base;
            std::swap(swapped[i], swapped[i + 1]);  // two bytes swapped
            texts.push_back(swapped);
        }
    }
    texts.push_back(base + '\0');                           // one more byte, a NUL
    texts.push_back(base.substr(32) + base.substr(0, 32));  // a block moved to the end
    std::string stripesSwapped = base;                      // two 64-byte stripes traded
    std::swap_ranges(stripesSwapped.begin(), stripesSwapped.begin() + 64, stripesSwapped.begin() + 64);
    texts.push_back(stripesSwapped);
    std::string wordsSwapped = base;  // the same word of two stripes traded
    std::swap_ranges(wordsSwapped.begin() + 8, wordsSwapped.begin() + 16, wordsSwapped.begin() + 136);
    texts.push_back(wordsSwapped);
    std::set<std::string> distinct(texts.begin(), texts.end());
    std::set<std::uint64_t> fingerprints;
    for (const std::string& text : distinct) fingerprints.insert(TextFingerprint::Of(text));
    EXPECT_EQ(fingerprints.size(), distinct.size());
}

}  // namespace
