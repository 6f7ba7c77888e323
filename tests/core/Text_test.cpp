// The helpers on the program's texts: what a C string of a text would hold (the part before
// its first NUL), and whether bytes are well-formed UTF-8.
#include "core/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpToFirstNul, StopsAtTheFirstNul) {
    const struct {
        std::string in, expected;
    } rows[] = {
        {"", ""},
        {"abc", "abc"},
        {std::string("a\0b\0c", 5), "a"},
        {std::string("\0abc", 4), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(UpToFirstNul(row.in), row.expected);
    }
}

// Well-formed UTF-8 only: what decides which dropped names are listed as their file URLs on
// Linux and which names a quoted form can write.
TEST(IsValidUtf8, EveryCharacterWholeInItsShortestForm) {
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"\xC3", false},              // cut short
        {"\xE9", false},              // Latin-1
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},  // lone continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

}  // namespace
