// Sorting whole paths folder by folder, and a drop whose folders were listed.
// The names here are ranked by their bytes with ASCII case folded: the tree
// and the drop's shortcut are under test, not a collation (the platforms'
// natural order is tested with the framework layer, on these same functions).
#include "core/PathOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// How many names the last call ranked, and whether any came twice.
size_t g_ranked = 0;
bool g_rankedTwice = false;

bool RankFolded(const std::string_view* names, size_t count, uint32_t* ranks, const std::atomic<bool>* cancel) {
    if (cancel && cancel->load()) return false;
    std::vector<std::string> folded(names, names + count);
    for (std::string& f : folded) f = Folded(f);
    std::vector<std::string> distinct = folded;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t i = 0; i < count; ++i)
        ranks[i] =
            static_cast<uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), folded[i]) - distinct.begin());
    g_ranked = count;
    g_rankedTwice = std::set<std::string_view>(names, names + count).size() != count;
    return true;
}

NameList ListOf(const std::vector<std::string>& names) {
    NameList list;
    for (const std::string& name : names) list.Add(name);
    return list;
}

std::vector<std::string> Sorted(const std::vector<std::string>& paths, NameRules rules) {
    const NameList list = ListOf(paths);
    std::vector<uint32_t> order;
    EXPECT_TRUE(SortPaths(list, rules, RankFolded, order));
    std::vector<std::string> sorted;
    for (uint32_t i : order) sorted.push_back(paths[i]);
    return sorted;
}

struct SortRow {
    const char* why;
    NameRules rules;
    std::vector<std::string> in, out;
};

TEST(SortPaths, ComparesFolderByFolder) {
    const SortRow rows[] = {
        {"a folder's files before a longer name of the same start",
         NameRules::Windows,
         {R"(C:\a b\x.txt)", R"(C:\a.txt)", R"(C:\a\z.txt)", R"(C:\a\b\c.txt)"},
         {R"(C:\a\b\c.txt)", R"(C:\a\z.txt)", R"(C:\a b\x.txt)", R"(C:\a.txt)"}},
        {"a path before the paths below it",
         NameRules::Windows,
         {R"(C:\a\b)", R"(C:\a)", R"(C:\a\b\c)"},
         {R"(C:\a)", R"(C:\a\b)", R"(C:\a\b\c)"}},
        {"both separators on Windows",
         NameRules::Windows,
         {"C:/m/c", R"(C:\m\a)", R"(C:\m/b)", R"(C:\l)"},
         {R"(C:\l)", R"(C:\m\a)", R"(C:\m/b)", "C:/m/c"}},
        {"a backslash is part of a POSIX name",
         NameRules::Posix,
         {"/p/a\\b", "/p/a/c", "/p/a"},
         {"/p/a", "/p/a/c", "/p/a\\b"}},
        {"the same on Windows", NameRules::Windows, {"/p/a\\b", "/p/a/c", "/p/a"}, {"/p/a", "/p/a\\b", "/p/a/c"}},
        {"drives and network paths by their components",
         NameRules::Windows,
         {R"(\\srv\share\f)", R"(D:\f)", R"(C:\f)"},
         {R"(\\srv\share\f)", R"(C:\f)", R"(D:\f)"}},
        {"names the order cannot tell apart keep the drop's order, in any folder",
         NameRules::Windows,
         {R"(C:\S\File)", R"(C:\s\b)", R"(C:\s\file)", R"(C:\s\a)", R"(C:\S\FILE)"},
         {R"(C:\s\a)", R"(C:\s\b)", R"(C:\S\File)", R"(C:\s\file)", R"(C:\S\FILE)"}},
        {"the same path twice", NameRules::Posix, {"/b", "/a", "/b"}, {"/a", "/b", "/b"}},
        {"nothing", NameRules::Posix, {}, {}},
    };
    for (const SortRow& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Sorted(row.in, row.rules), row.out);
    }
}

TEST(SortPaths, RanksEachDistinctComponentOnce) {
    std::vector<std::string> paths;
    for (int f = 0; f < 50; ++f)
        for (int n = 0; n < 40; ++n) paths.push_back("/home/u/f" + std::to_string(f) + "/n" + std::to_string(n));
    Sorted(paths, NameRules::Posix);
    EXPECT_FALSE(g_rankedTwice);
    EXPECT_EQ(g_ranked, 1 + 2 + 50 + 40u);  // "", home, u, the folders, the names
}

// Any order of random paths comes out as a stable sort by a component-wise comparison.
TEST(SortPaths, AgreesWithAStableSortOfComponents) {
    std::mt19937 random(19);
    const char* parts[] = {"a", "A", "b", "a b", "a.b", "ab", "B", "c"};
    std::vector<std::string> paths;
    for (int i = 0; i < 3000; ++i) {
        std::string path;
        const int depth = 1 + static_cast<int>(random() % 4);
        for (int d = 0; d < depth; ++d) path += (d ? "/" : "") + std::string(parts[random() % 8]);
        paths.push_back(path);
    }
    const auto components = [](const std::string& path) {
        std::vector<std::string> folded;
        size_t begin = 0;
        for (size_t i = 0; i <= path.size(); ++i)
            if (i == path.size() || path[i] == '/') {
                folded.push_back(Folded(path.substr(begin, i - begin)));
                begin = i + 1;
            }
        return folded;
    };
    std::vector<std::string> expected = paths;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::string& a, const std::string& b) { return components(a) < components(b); });
    EXPECT_EQ(Sorted(paths, NameRules::Posix), expected);
}

TEST(SortPaths, StopsWhenCancelled) {
    const NameList list = ListOf({"/b", "/a"});
    std::atomic<bool> cancel{true};
    std::vector<uint32_t> order;
    EXPECT_FALSE(SortPaths(list, NameRules::Posix, RankFolded, order, &cancel));
}

// A drop as the window builds it: each dropped name, and what it contributed.
struct Dropped {
    std::string name;
    std::vector<std::string> listed;
};

std::vector<std::string> SortedDrop(const std::vector<Dropped>& drop) {
    NameList dropped, listed;
    std::vector<size_t> ends;
    std::vector<std::string> all;
    for (const Dropped& d : drop) {
        dropped.Add(d.name);
        for (const std::string& name : d.listed) {
            listed.Add(name);
            all.push_back(name);
        }
        ends.push_back(listed.Size());
    }
    std::vector<uint32_t> order;
    EXPECT_TRUE(SortDrop(dropped, ends, listed, NameRules::Windows, RankFolded, order));
    std::vector<std::string> sorted;
    for (uint32_t i : order) sorted.push_back(all[i]);
    return sorted;
}

TEST(SortDrop, KeepsEachListedFolderInItsWalkOrder) {
    // The walk's order inside a folder is its own (here deliberately not the
    // order SortPaths would give), and stays as it is.
    const std::vector<Dropped> drop = {
        {R"(C:\p\z.txt)", {R"(C:\p\z.txt)"}},
        {R"(C:\p\b)", {R"(C:\p\b\y)", R"(C:\p\b\x)"}},
        {R"(C:\p\empty)", {}},
        {R"(C:\p\a)", {R"(C:\p\a\2)", R"(C:\p\a\1)"}},
        {R"(C:\p\b.txt)", {R"(C:\p\b.txt)"}},
    };
    EXPECT_EQ(SortedDrop(drop), (std::vector<std::string>{R"(C:\p\a\2)", R"(C:\p\a\1)", R"(C:\p\b\y)", R"(C:\p\b\x)",
                                                          R"(C:\p\b.txt)", R"(C:\p\z.txt)"}));
}

TEST(SortDrop, SortsEverythingWhereADroppedNameIsInsideAListedFolder) {
    const std::vector<Dropped> rows[] = {
        // A file dropped with the folder that holds it.
        {{R"(C:\p)", {R"(C:\p\b)", R"(C:\p\a)"}}, {R"(C:\p\a)", {R"(C:\p\a)"}}},
        // Two folders the order cannot tell apart.
        {{R"(C:\P)", {R"(C:\P\b)"}}, {R"(C:\p)", {R"(C:\p\a)"}}},
    };
    for (const std::vector<Dropped>& drop : rows) {
        SCOPED_TRACE(drop[0].name);
        std::vector<std::string> all;
        for (const Dropped& d : drop) all.insert(all.end(), d.listed.begin(), d.listed.end());
        EXPECT_EQ(SortedDrop(drop), Sorted(all, NameRules::Windows));
    }
}

}  // namespace
