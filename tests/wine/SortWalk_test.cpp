// The Win32 natural order and folder walk, run under Wine: the ordering table
// the native tests use, and real trees that run-sortwalk-test.sh makes on the
// Unix side (a Unix symbolic-link loop, a folder without permissions, a tree
// deeper than MAX_PATH, a large one to cancel), read through Wine as the
// Windows program reads a dropped folder.
#include "framework/win32/Win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../framework/NaturalOrderCases.h"
#include "core/PathOrder.h"
#include "framework/FolderWalk.h"
#include "framework/NaturalOrder.h"
#include "framework/win32/Utf16.h"

namespace {

using namespace natural_order_cases;

// The trees, as Windows paths (--tree=, --big=, --deep=), and whether the
// locked folder must be unreadable (--expect-unreadable).
std::string g_tree, g_big, g_deep;
bool g_expectUnreadable = false;

TEST(NaturalOrder, EdgesOfNaturalSorts) { ExpectPairsInOrder(Where::Linux); }

TEST(NaturalOrder, RanksNamesInTheFileManagersOrder) {
    std::vector<std::string> names(OrderedNames().rbegin(), OrderedNames().rend());
    std::swap(names[2], names[11]);
    std::swap(names[5], names[17]);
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

std::vector<std::string> Names(const NameList& list) { return std::vector<std::string>(list.begin(), list.end()); }

// One walk, with what it found counted as a progress window counts it.
struct Walk {
    NameList names;
    std::vector<WalkFailure> failures;
    std::atomic<uint64_t> folders{0}, files{0};
    std::atomic<bool> cancel{false};
    bool finished = false;

    void Run(const std::string& path) {
        const auto found = [this](uint64_t newFolders, uint64_t newFiles) {
            folders += newFolders;
            files += newFiles;
        };
        finished = ListFilesBelow(path, cancel, found, names, failures);
    }
};

// Whether the system finds anything at path (a pattern, say).
bool Found(const std::string& path) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW(Widen(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    ::FindClose(find);
    return true;
}

bool LockedReadable() { return Found(g_tree + "\\locked\\*"); }

class WalkTree : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_tree.empty()) GTEST_SKIP() << "no --tree given";
        if (g_expectUnreadable) {
            ASSERT_FALSE(LockedReadable());
        }
    }
    std::vector<std::string> Expected() const {
        std::vector<std::string> names;
        for (const char* name :
             {".hidden", "broken", "img\\2.png", "img\\10.png", "img.txt", "link-to-file", "locked\\secret.txt", "loop",
              "sub\\back", "sub\\deeper\\a.txt", "sub\\Z.txt", "v1A.txt", "v18.txt"}) {
            if (std::strcmp(name, "locked\\secret.txt") == 0 && !LockedReadable()) continue;
            // Wine shows no entry at all for a Unix link to nowhere.
            if (std::strcmp(name, "broken") == 0 && !Found(g_tree + "\\broken")) continue;
            names.push_back(g_tree + "\\" + name);
        }
        return names;
    }
};

// The links are Unix symbolic links, which Wine shows as reparse points whose
// tag reads as 0: loop points at the tree itself and sub\back at its parent.
TEST_F(WalkTree, ListsEveryFileDepthFirstInNaturalOrder) {
    // A hidden file (Wine hides names that start with a dot) and one made
    // hidden and system here are listed like the others.
    EXPECT_NE(::GetFileAttributesW(Widen(g_tree + "\\.hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    ASSERT_TRUE(
        ::SetFileAttributesW(Widen(g_tree + "\\img.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    WIN32_FIND_DATAW loop;
    const HANDLE find = ::FindFirstFileW(Widen(g_tree + "\\loop").c_str(), &loop);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    ::FindClose(find);
    std::printf("the link to the tree itself: attributes 0x%lx, reparse tag 0x%lx\n", loop.dwFileAttributes,
                loop.dwReserved0);

    Walk walk;
    walk.Run(g_tree);
    ASSERT_TRUE(walk.finished);
    EXPECT_EQ(Names(walk.names), Expected());
    EXPECT_EQ(walk.files.load(), walk.names.Size());
    if (LockedReadable()) {
        EXPECT_TRUE(walk.failures.empty());
    } else {
        ASSERT_EQ(walk.failures.size(), 1u);
        EXPECT_EQ(walk.failures[0].folder, g_tree + "\\locked");
        EXPECT_FALSE(walk.failures[0].reason.empty());
        std::printf("the locked folder: %s\n", walk.failures[0].reason.c_str());
    }
}

TEST_F(WalkTree, ForwardSlashesAndATrailingSeparator) {
    std::string slashes = g_tree;
    for (char& c : slashes)
        if (c == '\\') c = '/';
    Walk walk;
    walk.Run(slashes + "/");
    std::vector<std::string> expected;
    for (const std::string& name : Expected()) expected.push_back(slashes + "/" + name.substr(g_tree.size() + 1));
    EXPECT_EQ(Names(walk.names), expected);
}

TEST_F(WalkTree, AnythingButAFolderAddsItself) {
    for (const std::string name : {"v18.txt", "loop", "sub\\back", "link-to-file", "missing"}) {
        SCOPED_TRACE(name);
        Walk walk;
        walk.Run(g_tree + "\\" + name);
        EXPECT_EQ(Names(walk.names), std::vector<std::string>{g_tree + "\\" + name});
        EXPECT_TRUE(walk.failures.empty());
    }
}

TEST_F(WalkTree, ReportsAnUnreadableDroppedFolder) {
    if (LockedReadable()) GTEST_SKIP() << "the locked folder is readable here";
    Walk walk;
    walk.Run(g_tree + "\\locked");
    EXPECT_TRUE(walk.names.Empty());
    ASSERT_EQ(walk.failures.size(), 1u);
    EXPECT_EQ(walk.failures[0].folder, g_tree + "\\locked");
}

TEST(FolderWalk, WalksTreesDeeperThanMaxPath) {
    if (g_deep.empty()) GTEST_SKIP() << "no --deep given";
    Walk walk;
    walk.Run(g_deep);
    ASSERT_EQ(walk.names.Size(), 1u);
    EXPECT_GT(walk.names[0].size(), size_t{MAX_PATH});
    EXPECT_EQ(walk.names[0].substr(walk.names[0].size() - 11), "\\bottom.txt");
    EXPECT_TRUE(walk.failures.empty());
}

TEST(FolderWalk, StopsSoonAfterCancel) {
    if (g_big.empty()) GTEST_SKIP() << "no --big given";
    Walk walk;
    std::thread thread([&] { walk.Run(g_big); });
    while (walk.files.load() < 2000) std::this_thread::yield();
    const auto cancelled = std::chrono::steady_clock::now();
    walk.cancel = true;
    thread.join();
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled);
    std::printf("cancel took %.3f ms\n", took.count());
    EXPECT_FALSE(walk.finished);
    EXPECT_LT(walk.names.Size(), 20000u);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--tree=", 0) == 0) g_tree = arg.substr(7);
        if (arg.rfind("--big=", 0) == 0) g_big = arg.substr(6);
        if (arg.rfind("--deep=", 0) == 0) g_deep = arg.substr(7);
        if (arg == "--expect-unreadable") g_expectUnreadable = true;
    }
    return RUN_ALL_TESTS();
}
