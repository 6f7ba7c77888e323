// The natural order of the Qt back end, run under several locales (CTest sets
// LC_ALL): the edges shared with the Windows program's table, whole paths,
// the quick ranking of ASCII names against the collator itself, and the
// user's collation chosen even under the C locale.
#include "framework/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "NaturalOrderCases.h"
#include "core/PathOrder.h"
#include "framework/qt/NaturalOrder_qt.h"

namespace {

using namespace natural_order_cases;

std::vector<uint32_t> Ranks(const std::vector<std::string>& names) {
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> ranks(names.size());
    EXPECT_TRUE(RankNamesNaturally(views.data(), views.size(), ranks.data()));
    return ranks;
}

int RankOrder(const std::string& a, const std::string& b) {
    const std::vector<uint32_t> r = Ranks({a, b});
    return r[0] < r[1] ? -1 : r[0] > r[1] ? 1 : 0;
}

void ExpectOrder(int got, Expect expect) {
    switch (expect) {
    case Expect::Before: EXPECT_LT(got, 0); break;
    case Expect::Same: EXPECT_EQ(got, 0); break;
    case Expect::NotAfter: EXPECT_LE(got, 0); break;
    }
}

TEST(NaturalOrder, EdgesOfNaturalSorts) {
    for (const PairRow& row : Pairs()) {
        if (row.where == Where::Windows) continue;
        SCOPED_TRACE(std::string(row.first) + " | " + row.second + ": " + row.why);
        ExpectOrder(CompareNamesNaturally(row.first, row.second), row.expect);
        ExpectOrder(-CompareNamesNaturally(row.second, row.first), row.expect);
        ExpectOrder(RankOrder(row.first, row.second), row.expect);
    }
}

TEST(NaturalOrder, RanksNamesInTheFileManagersOrder) {
    std::vector<std::string> names = OrderedNames();
    std::reverse(names.begin(), names.end());
    std::shuffle(names.begin(), names.end(), std::mt19937(19));
    const std::vector<uint32_t> ranks = Ranks(names);
    std::vector<std::string> sorted(names.size());
    for (size_t i = 0; i < names.size(); ++i) sorted[ranks[i]] = names[i];
    EXPECT_EQ(sorted, OrderedNames());
}

TEST(NaturalOrder, SortsAFoldersNamesAsItsListingShowsThem) {
    const std::vector<std::string> names = {"x10", "readme", "X10", "b", "Readme", "x2", "README"};
    const std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> order(names.size());
    ASSERT_TRUE(SortNamesNaturally(views.data(), views.size(), order.data()));
    std::vector<std::string> sorted;
    for (uint32_t i : order) sorted.push_back(names[i]);
    EXPECT_EQ(sorted, ListedNames());
}

TEST(NaturalOrder, SortsPathsFolderByFolder) {
    for (const PathRow& row : WindowsPaths()) {
        SCOPED_TRACE(row.why);
        NameList list;
        for (const std::string& path : row.dropped) list.Add(path);
        std::vector<uint32_t> order;
        ASSERT_TRUE(SortPaths(list, NameRules::Windows, RankNamesNaturally, order));
        std::vector<std::string> sorted;
        for (uint32_t i : order) sorted.push_back(row.dropped[i]);
        EXPECT_EQ(sorted, row.sorted);
    }
}

// Regression guard for the quick ranking: on names made to hit its edges
// (digits and zeros, case, punctuation, spaces), it ranks exactly as the
// collator's own sort keys do.
TEST(NaturalOrder, AsciiWeightsRankAsTheCollatorDoes) {
    const std::string alphabet = "aAbBzZ0019 ._-~()'&+";
    std::mt19937 random(19);
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        std::string name;
        const size_t length = 1 + random() % 8;
        for (size_t k = 0; k < length; ++k) name += alphabet[random() % alphabet.size()];
        names.push_back(name);
    }
    names.push_back("x" + std::string(254, '9'));
    names.push_back("x1" + std::string(254, '0'));
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> quick(names.size()), collator(names.size());
    ASSERT_TRUE(RankNamesNaturally(views.data(), views.size(), quick.data()));
    ASSERT_TRUE(RankNamesByCollator(views.data(), views.size(), collator.data()));
    EXPECT_EQ(quick, collator);
    for (size_t i = 0; i + 1 < names.size(); i += 97) {
        const int c = CompareNamesNaturally(names[i], names[i + 1]);
        EXPECT_EQ(c, collator[i] < collator[i + 1]   ? -1
                     : collator[i] > collator[i + 1] ? 1
                                                     : 0)
            << names[i] << " | " << names[i + 1];
    }
}

// Under the C locale the root collation stands in; in a locale of its own
// the user's rules hold, Czech's "ch" after "h" among them (and there the
// ASCII names go to the collator itself).
TEST(NaturalOrder, FollowsTheUsersCollation) {
    const std::string locale = NaturalOrderLocaleName();
    const char* all = std::getenv("LC_ALL");
    RecordProperty("collation", locale);
    if (all && (std::string(all).rfind("C.", 0) == 0 || std::string(all) == "C")) {
        EXPECT_EQ(locale, "en_US");
    }
    if (locale.rfind("cs", 0) == 0) {
        EXPECT_GT(CompareNamesNaturally("chata", "hrad"), 0);
        EXPECT_FALSE(NaturalOrderHasAsciiWeights());
    } else {
        EXPECT_LT(CompareNamesNaturally("chata", "hrad"), 0);
        EXPECT_TRUE(NaturalOrderHasAsciiWeights());
    }
}

TEST(NaturalOrder, StopsWhenCancelled) {
    std::vector<std::string> names;
    for (int i = 0; i < 50000; ++i) names.push_back("name " + std::to_string(i * 7919 % 50000));
    names.push_back("\xc3\xa9");  // for the collator's own keys
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> ranks(names.size());
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(RankNamesNaturally(views.data(), views.size() - 1, ranks.data(), &cancel));
    EXPECT_FALSE(RankNamesNaturally(views.data(), views.size(), ranks.data(), &cancel));
}

TEST(NaturalOrder, TakesAnyBytes) {
    EXPECT_LT(CompareNamesNaturally("a", "\xff\xfe"), 0);
    EXPECT_EQ(CompareNamesNaturally("", ""), 0);
    EXPECT_LT(CompareNamesNaturally("", "a"), 0);
    EXPECT_EQ(RankOrder(std::string("a\0b", 3), std::string("a\0b", 3)), 0);
}

}  // namespace
