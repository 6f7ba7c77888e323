// The folder walk on real trees: nested folders in natural order, an empty
// folder, links (to a file, to nowhere, to an ancestor: a loop), a hidden
// file, a folder it may not read, a tree deeper than PATH_MAX, a folder
// mounted inside itself, and Cancel during a large walk. CTest runs the
// unreadable case again without the capabilities that let root read
// everything, and the mount in a mount namespace of its own.
#include "framework/FolderWalk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>

#include "../posix/TestFolder.h"
#include "framework/LongWork.h"
#include "framework/Wnd.h"

namespace {

namespace fs = std::filesystem;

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

// Whether this process can list a folder whose mode forbids it (root, unless
// it runs without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH).
bool CanRead(const fs::path& folder) { return ::access(folder.c_str(), R_OK | X_OK) == 0; }

class WalkTree : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path& r = m_folder.Path();
        m_root = (r / "tree").string();
        fs::create_directories(r / "tree" / "empty");
        fs::create_directories(r / "tree" / "img");
        fs::create_directories(r / "tree" / "sub" / "deeper");
        fs::create_directories(r / "tree" / "locked");
        for (const char* file : {"v18.txt", "v1A.txt", ".hidden", "img/10.png", "img/2.png", "img.txt", "sub/Z.txt",
                                 "sub/deeper/a.txt", "locked/secret.txt"})
            WriteFile(r / "tree" / file, "x");
        fs::create_symlink("v18.txt", r / "tree" / "link-to-file");
        fs::create_symlink("nowhere", r / "tree" / "broken");
        fs::create_symlink(".", r / "tree" / "loop");
        fs::create_symlink("..", r / "tree" / "sub" / "back");
        fs::permissions(r / "tree" / "locked", fs::perms::none);
    }
    void TearDown() override { fs::permissions(m_folder.Path() / "tree" / "locked", fs::perms::owner_all); }

    bool LockedReadable() const { return CanRead(m_root + "/locked"); }

    std::vector<std::string> Expected() const {
        std::vector<std::string> names;
        for (const char* name :
             {".hidden", "broken", "img/2.png", "img/10.png", "img.txt", "link-to-file", "locked/secret.txt", "loop",
              "sub/back", "sub/deeper/a.txt", "sub/Z.txt", "v1A.txt", "v18.txt"}) {
            if (std::string(name) == "locked/secret.txt" && !LockedReadable()) continue;
            names.push_back(m_root + "/" + name);
        }
        return names;
    }

    TestFolder m_folder;
    std::string m_root;
};

TEST_F(WalkTree, ListsEveryFileDepthFirstInNaturalOrder) {
    Walk walk;
    walk.Run(m_root);
    ASSERT_TRUE(walk.finished);
    EXPECT_EQ(Names(walk.names), Expected());
    EXPECT_EQ(walk.failures.size(), LockedReadable() ? 0u : 1u);
    EXPECT_EQ(walk.files.load(), walk.names.Size());
    EXPECT_EQ(walk.folders.load(), LockedReadable() ? 6u : 5u);  // the tree, empty, img, locked, sub, deeper
}

// The walk as a drop runs it: long work off the window's thread (here
// without a window, which RunLongWork then only waits for), its counts those
// of the progress window, its cancel flag the one Cancel and Escape set.
TEST_F(WalkTree, RunsAsLongWork) {
    for (const bool cancels : {false, true}) {
        SCOPED_TRACE(cancels ? "cancelled" : "finished");
        CWnd none;
        NameList names;
        std::vector<WalkFailure> failures;
        bool finished = false;
        WorkCounts counts;
        const WorkEnd end = RunLongWork(none, "Listing", [&](CLongWork& work) {
            const auto found = [&](uint64_t folders, uint64_t files) {
                work.AddFound(folders, files);
                if (cancels) work.Cancel();
            };
            finished = ListFilesBelow(m_root, work.CancelFlag(), found, names, failures);
            counts = work.Counts();
        });
        EXPECT_EQ(end, cancels ? WorkEnd::Cancelled : WorkEnd::Finished);
        EXPECT_EQ(finished, !cancels);
        if (!cancels) {
            EXPECT_EQ(Names(names), Expected());
            EXPECT_EQ(counts.filesFound, names.Size());
        }
    }
}

TEST_F(WalkTree, ATrailingSeparatorIsNotDoubled) {
    Walk walk;
    walk.Run(m_root + "/");
    EXPECT_EQ(Names(walk.names), Expected());
}

TEST_F(WalkTree, AnythingButAFolderAddsItself) {
    for (const std::string name : {"v18.txt", "loop", "link-to-file", "broken", "missing"}) {
        SCOPED_TRACE(name);
        Walk walk;
        walk.Run(m_root + "/" + name);
        ASSERT_TRUE(walk.finished);
        EXPECT_EQ(Names(walk.names), std::vector<std::string>{m_root + "/" + name});
        EXPECT_TRUE(walk.failures.empty());
        EXPECT_EQ(walk.files.load(), 1u);
    }
}

// Run by CTest as root without the capabilities that override file modes
// (TARNIX_EXPECT_UNREADABLE=1), and as whoever runs the tests.
TEST_F(WalkTree, ReportsAnUnreadableFolderAndListsTheRest) {
    if (std::getenv("TARNIX_EXPECT_UNREADABLE")) {
        ASSERT_FALSE(LockedReadable());
    }
    Walk walk;
    walk.Run(m_root);
    ASSERT_TRUE(walk.finished);
    EXPECT_EQ(Names(walk.names), Expected());
    if (!LockedReadable()) {
        ASSERT_EQ(walk.failures.size(), 1u);
        EXPECT_EQ(walk.failures[0].folder, m_root + "/locked");
        EXPECT_EQ(walk.failures[0].reason, "Permission denied");
    }

    // The dropped folder itself: reported, nothing listed.
    Walk locked;
    locked.Run(m_root + "/locked");
    ASSERT_TRUE(locked.finished);
    if (!LockedReadable()) {
        EXPECT_TRUE(locked.names.Empty());
        ASSERT_EQ(locked.failures.size(), 1u);
        EXPECT_EQ(locked.failures[0].folder, m_root + "/locked");
    }
}

// Folders nested below top, each named level, with one file at the bottom;
// removed from the bottom up on the way out, since std::filesystem names
// paths whole and could not reach them.
class DeepTree {
public:
    DeepTree(const fs::path& top, int depth) : m_top(top), m_depth(depth) {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        m_bottom = top.string();
        for (int d = 0; d < depth && fd >= 0; ++d) {
            ::mkdirat(fd, kLevel.c_str(), 0755);
            const int next = ::openat(fd, kLevel.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
            m_bottom += "/" + kLevel;
        }
        ::close(::openat(fd, "bottom.txt", O_WRONLY | O_CREAT, 0644));
        ::close(fd);
        m_bottom += "/bottom.txt";
    }
    ~DeepTree() {
        std::vector<int> fds{::open(m_top.c_str(), O_RDONLY | O_DIRECTORY)};
        for (int d = 0; d < m_depth; ++d) fds.push_back(::openat(fds.back(), kLevel.c_str(), O_RDONLY | O_DIRECTORY));
        ::unlinkat(fds.back(), "bottom.txt", 0);
        for (int d = m_depth; d > 0; --d) {
            ::close(fds[d]);
            ::unlinkat(fds[d - 1], kLevel.c_str(), AT_REMOVEDIR);
        }
        ::close(fds[0]);
    }
    const std::string& Bottom() const { return m_bottom; }

private:
    const std::string kLevel = std::string(200, 'd');
    fs::path m_top;
    int m_depth;
    std::string m_bottom;
};

TEST(FolderWalk, WalksTreesDeeperThanPathMax) {
    TestFolder folder;
    const DeepTree tree(folder.Path(), 30);
    ASSERT_GT(tree.Bottom().size(), size_t{PATH_MAX});
    Walk walk;
    walk.Run(folder.Path().string());
    ASSERT_TRUE(walk.finished);
    EXPECT_EQ(Names(walk.names), std::vector<std::string>{tree.Bottom()});
    EXPECT_TRUE(walk.failures.empty());
}

// Run by CTest in a mount namespace of its own (TARNIX_PRIVATE_MOUNTS=1),
// where the tree can be mounted inside itself and the mount vanishes with the
// test: a loop no link shows, which the walk reports instead of following.
TEST(FolderWalk, ReportsAFolderMountedInsideItself) {
    if (!std::getenv("TARNIX_PRIVATE_MOUNTS")) GTEST_SKIP() << "needs a mount namespace of its own";
    TestFolder folder;
    const fs::path tree = folder.Path() / "tree";
    fs::create_directories(tree / "again");
    WriteFile(tree / "a.txt", "x");
    ASSERT_EQ(::mount(tree.c_str(), (tree / "again").c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
    Walk walk;
    walk.Run(tree.string());
    ::umount((tree / "again").c_str());
    ASSERT_TRUE(walk.finished);
    EXPECT_EQ(Names(walk.names), std::vector<std::string>{tree.string() + "/a.txt"});
    ASSERT_EQ(walk.failures.size(), 1u);
    EXPECT_EQ(walk.failures[0].folder, tree.string() + "/again");
}

TEST(FolderWalk, StopsSoonAfterCancel) {
    TestFolder folder;
    for (int d = 0; d < 200; ++d) {
        const fs::path sub = folder.Path() / ("folder " + std::to_string(d));
        fs::create_directory(sub);
        for (int f = 0; f < 100; ++f) WriteFile(sub / ("file " + std::to_string(f)), "");
    }
    Walk walk;
    std::thread thread([&] { walk.Run(folder.Path().string()); });
    while (walk.files.load() < 2000) std::this_thread::yield();
    const auto cancelled = std::chrono::steady_clock::now();
    walk.cancel = true;
    thread.join();
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled);
    RecordProperty("cancel_ms", std::to_string(took.count()));
    EXPECT_FALSE(walk.finished);
    EXPECT_LT(walk.names.Size(), 20000u);
}

}  // namespace
