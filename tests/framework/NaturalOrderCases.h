// The names that break naive natural sorts, with the order each platform's
// file manager gives them: shared by the native tests and the Windows test
// program run under Wine, so that both programs are held to one table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/NaturalOrder.h"

namespace natural_order_cases {

enum class Expect {
    Before,    // first comes before second
    Same,      // the order cannot tell them apart
    NotAfter,  // Before or Same: Windows puts more leading zeros first where
               // all else is equal, Wine tells them not apart
};

enum class Where { Both, Linux, Windows };

struct PairRow {
    const char* first;
    const char* second;
    Expect expect;
    Where where;
    const char* why;
};

inline const std::vector<PairRow>& Pairs() {
    static const std::vector<PairRow> rows = {
        {"img2", "img10", Expect::Before, Where::Both, "numbers by value"},
        {"img10", "img11", Expect::Before, Where::Both, "numbers by value"},
        {"1A", "18", Expect::Before, Where::Both, "a number ends at the first letter: 1 before 18"},
        {"a1b2", "a01b10", Expect::Before, Where::Both, "every number of the name by value"},
        {"a01", "a1", Expect::Same, Where::Linux, "leading zeros do not count"},
        {"a01", "a1", Expect::NotAfter, Where::Windows, "leading zeros count only where all else is equal"},
        {"a001", "a01", Expect::Same, Where::Linux, "leading zeros do not count"},
        {"a001", "a01", Expect::NotAfter, Where::Windows, "leading zeros count only where all else is equal"},
        {"x000000000000000000000000000001", "x2", Expect::Before, Where::Both, "a long run of zeros is no long number"},
        {"x999999999", "x1000000000", Expect::Before, Where::Both, "nine digits against ten"},
        {"x2147483647", "x2147483648", Expect::Before, Where::Both, "2^31 - 1 and 2^31"},
        {"x3", "x2147483648", Expect::Before, Where::Both, "2^31 after a small number"},
        {"x4294967295", "x4294967296", Expect::Before, Where::Both, "2^32 - 1 and 2^32"},
        {"x9223372036854775807", "x9223372036854775808", Expect::Before, Where::Both, "2^63 - 1 and 2^63"},
        {"x18446744073709551615", "x18446744073709551616", Expect::Before, Where::Both, "2^64 - 1 and 2^64"},
        {"x99999999999999999999", "x100000000000000000000", Expect::Before, Where::Both, "past 64 bits"},
        {"x18446744073709551616", "x18446744073709551616", Expect::Same, Where::Both, "the same long number"},
        {"x018446744073709551616", "x18446744073709551616", Expect::Same, Where::Linux, "a long number's zeros"},
        {"x018446744073709551616", "x18446744073709551616", Expect::NotAfter, Where::Windows, "a long number's zeros"},
        {"x18446744073709551616b", "x18446744073709551616c", Expect::Before, Where::Both,
         "equal long numbers, then the rest"},
        {"x18446744073709551617y2", "x18446744073709551617y10", Expect::Before, Where::Both,
         "a short number after a long one"},
        {"v2147483648.2147483649", "v2147483648.2147483650", Expect::Before, Where::Both, "two long numbers"},
        {"Abc", "abc", Expect::Same, Where::Both, "case is ignored"},
        {"README", "readme", Expect::Same, Where::Both, "case is ignored"},
        {"ABC", "abd", Expect::Before, Where::Both, "case is ignored"},
        {"e", "\xc3\xa9", Expect::Before, Where::Both, "e, then e acute"},
        {"\xc3\xa9", "f", Expect::Before, Where::Both, "e acute sorts with e, before f"},
        {"\xc3\xa9t\xc3\xa9", "zoo", Expect::Before, Where::Both, "e acute sorts with e, not after z"},
        {"\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", Expect::Same, Where::Both, "case is ignored in accented letters"},
        {"resume", "r\xc3\xa9sum\xc3\xa9", Expect::Before, Where::Both, "the plain letter first"},
        {"r\xc3\xa9sum\xc3\xa9", "resumes", Expect::Before, Where::Linux,
         "the collation weighs accents only where the letters are the same"},
        {"a", "a b", Expect::Before, Where::Both, "a name before a longer one of the same start"},
        {"a", "a.txt", Expect::Before, Where::Both, "a folder before the file of its name with an extension"},
        {"a b", "a.txt", Expect::Before, Where::Both, "a space before a dot"},
    };
    return rows;
}

// Names every platform's file manager shows in this order.
inline const std::vector<std::string>& OrderedNames() {
    static const std::vector<std::string> names = {
        "1A",
        "18",
        "a",
        "a b",
        "a.txt",
        "e",
        "\xc3\xa9",
        "f",
        "img1",
        "img2",
        "IMG3",
        "img10",
        "x3",
        "x2147483647",
        "x2147483648",
        "x4294967296",
        "x18446744073709551616",
        "x99999999999999999999",
        "x100000000000000000000",
        "z",
    };
    return names;
}

// A folder's names as its listing shows them: those the order cannot tell
// apart in the order of their bytes.
inline const std::vector<std::string>& ListedNames() {
    static const std::vector<std::string> names = {"b", "README", "Readme", "readme", "x2", "X10", "x10"};
    return names;
}

// Whole paths (Windows rules) in a scrambled drop order, and in natural order.
struct PathRow {
    const char* why;
    std::vector<std::string> dropped, sorted;
};

inline const std::vector<PathRow>& WindowsPaths() {
    static const std::vector<PathRow> rows = {
        {"folder by folder: all of C:\\a\\ before C:\\a b\\",
         {R"(C:\a.txt)", R"(C:\a b\a.txt)", R"(C:\a\z.txt)", R"(C:\a\b\c.txt)"},
         {R"(C:\a\b\c.txt)", R"(C:\a\z.txt)", R"(C:\a b\a.txt)", R"(C:\a.txt)"}},
        {"a folder and files of the same stem",
         {R"(C:\p\img.png)", R"(C:\p\img\10.png)", R"(C:\p\img b.png)", R"(C:\p\img\2.png)"},
         {R"(C:\p\img\2.png)", R"(C:\p\img\10.png)", R"(C:\p\img b.png)", R"(C:\p\img.png)"}},
        {"mixed separators",
         {"C:/m/img10.png", R"(C:\m\img2.png)", R"(C:\m/IMG1.png)"},
         {R"(C:\m/IMG1.png)", R"(C:\m\img2.png)", "C:/m/img10.png"}},
        {"names the order cannot tell apart keep the drop's order",
         {R"(C:\s\File.txt)", R"(C:\S\b.txt)", R"(C:\S\file.TXT)", R"(C:\s\a01.txt)", R"(C:\s\a1.txt)"},
         {R"(C:\s\a01.txt)", R"(C:\s\a1.txt)", R"(C:\S\b.txt)", R"(C:\s\File.txt)", R"(C:\S\file.TXT)"}},
        {"2^31 and more in folder names",
         {R"(C:\v4294967296\a)", R"(C:\v2147483648\a)", R"(C:\v999\a)", R"(C:\v2147483647\a)"},
         {R"(C:\v999\a)", R"(C:\v2147483647\a)", R"(C:\v2147483648\a)", R"(C:\v4294967296\a)"}},
    };
    return rows;
}

// The ranks RankNamesNaturally gives `names`.
inline std::vector<uint32_t> Ranks(const std::vector<std::string>& names) {
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> ranks(names.size());
    EXPECT_TRUE(RankNamesNaturally(views.data(), views.size(), ranks.data()));
    return ranks;
}

// -1, 0 or 1 as `a` ranks before, with or after `b`.
inline int RankOrder(const std::string& a, const std::string& b) {
    const std::vector<uint32_t> r = Ranks({a, b});
    return r[0] < r[1] ? -1 : r[0] > r[1] ? 1 : 0;
}

inline void ExpectOrder(int got, Expect expect) {
    switch (expect) {
    case Expect::Before: EXPECT_LT(got, 0); break;
    case Expect::Same: EXPECT_EQ(got, 0); break;
    case Expect::NotAfter: EXPECT_LE(got, 0); break;
    }
}

// Every pair that holds on this platform (all but those of `other`), compared both ways and
// ranked.
inline void ExpectPairsInOrder(Where other) {
    for (const PairRow& row : Pairs()) {
        if (row.where == other) continue;
        SCOPED_TRACE(std::string(row.first) + " | " + row.second + ": " + row.why);
        ExpectOrder(CompareNamesNaturally(row.first, row.second), row.expect);
        ExpectOrder(-CompareNamesNaturally(row.second, row.first), row.expect);
        ExpectOrder(RankOrder(row.first, row.second), row.expect);
    }
}

}  // namespace natural_order_cases
