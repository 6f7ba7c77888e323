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

TEST(NaturalOrder, EdgesOfNaturalSorts) { ExpectPairsInOrder(Where::Windows); }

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

// Random names made to hit the quick ranking's edges (digits and zeros,
// case, punctuation, spaces), one in share of them with a letter beyond
// ASCII somewhere.
std::vector<std::string> RandomNames(size_t count, size_t share) {
    const std::string alphabet = "aAbBzZ0019 ._-~()'&+";
    const char* const beyond[] = {"\xc3\xa9", "\xc3\x89", "\xc3\xb6", "\xc3\x9f", "\xe6\x97\xa5"};
    std::mt19937 random(19);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        const size_t length = 1 + random() % 8;
        for (size_t k = 0; k < length; ++k) name += alphabet[random() % alphabet.size()];
        if (random() % share == 0) name.insert(random() % (name.size() + 1), beyond[random() % 5]);
        names.push_back(name);
    }
    names.push_back("x" + std::string(254, '9'));
    names.push_back("x1" + std::string(254, '0'));
    return names;
}

// Regression guard for the quick ranking: all ASCII (ranked by the weights),
// a few names beyond (the weights and the collator together) and many (the
// collator's sort keys) rank exactly as the collator's sort keys alone do,
// and a folder's sort follows the ranks, then the bytes.
TEST(NaturalOrder, QuickRankingAgreesWithTheCollator) {
    for (size_t share : {size_t{1} << 30, size_t{20}, size_t{2}}) {
        SCOPED_TRACE("one name in " + std::to_string(share) + " beyond ASCII");
        const std::vector<std::string> names = RandomNames(20000, share);
        std::vector<std::string_view> views(names.begin(), names.end());
        std::vector<uint32_t> quick(names.size()), collator(names.size()), order(names.size());
        ASSERT_TRUE(RankNamesNaturally(views.data(), views.size(), quick.data()));
        ASSERT_TRUE(RankNamesByCollator(views.data(), views.size(), collator.data()));
        EXPECT_EQ(quick, collator);
        ASSERT_TRUE(SortNamesNaturally(views.data(), views.size(), order.data()));
        for (size_t k = 0; k + 1 < order.size(); ++k) {
            const uint32_t a = order[k], b = order[k + 1];
            ASSERT_TRUE(collator[a] < collator[b] || (collator[a] == collator[b] && names[a] <= names[b]))
                << names[a] << " | " << names[b];
        }
        for (size_t i = 0; i + 1 < names.size(); i += 97) {
            const int c = CompareNamesNaturally(names[i], names[i + 1]);
            EXPECT_EQ(c, collator[i] < collator[i + 1]   ? -1
                         : collator[i] > collator[i + 1] ? 1
                                                         : 0)
                << names[i] << " | " << names[i + 1];
        }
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
