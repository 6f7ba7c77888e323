// Files and folders this process may not read. Root may read anything, so
// CTest runs this program without the capabilities that override file modes
// (setpriv); each test first checks that a mode really stops it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "TestFolder.h"
#include "framework/FileDigest.h"
#include "framework/FileStatus.h"

namespace fs = std::filesystem;

namespace {

// Fails the test where the process could still read path (root with its capabilities).
void ExpectModesHold(const fs::path& path) {
    ASSERT_NE(access(path.c_str(), R_OK), 0)
        << "this process reads files whatever their mode: run it without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH "
           "(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search)";
}

// Gives back the modes the test took away, so that the folder can be removed.
struct ModesBack {
    std::vector<fs::path> paths;
    ~ModesBack() {
        for (const fs::path& path : paths) fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    }
};

TEST(Denied, FileWithoutReadPermission) {
    TestFolder folder;
    const fs::path file = folder.Path() / "secret";
    WriteFile(file, "secret");
    fs::permissions(file, fs::perms::none, fs::perm_options::replace);
    ModesBack back{{file}};
    ExpectModesHold(file);
    std::array<std::string, kDigestKinds> hex;
    FactFailure why{};
    const std::atomic<bool> cancel{false};
    EXPECT_FALSE(DigestFile(file.string(), 1u << static_cast<int>(DigestKind::Sha256), cancel, nullptr, hex, why));
    EXPECT_EQ(why.kind, FactError::Denied);
    EXPECT_FALSE(why.detail.empty());
    // Its status is the folder's to give, and that one is readable.
    FileStatus status{};
    EXPECT_TRUE(ReadFileStatus(file.string(), status, why)) << why.detail;
    EXPECT_EQ(status.size, 6u);
}

// A folder below that cannot be listed, or whose entries cannot be examined,
// fails the whole size and names the folder (or the entry); never a partial sum.
TEST(Denied, FolderSizeFailsWholeAndNamesTheFolder) {
    struct Case {
        const char* name;
        fs::perms mode;
        const char* named;  // what the detail names, below the tree
    } const cases[] = {
        {"unlistable", fs::perms::none, "tree/sub/locked"},
        {"listable, not searchable", fs::perms::owner_read, "tree/sub/locked/inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const fs::path locked = folder.Path() / "tree" / "sub" / "locked";
        fs::create_directories(locked);
        WriteFile(folder.Path() / "tree" / "a", "aaaa");
        WriteFile(locked / "inner", "x");
        fs::permissions(locked, c.mode, fs::perm_options::replace);
        ModesBack back{{locked}};
        ExpectModesHold(locked / "inner");
        uint64_t total = 7;
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        EXPECT_FALSE(SumFolderSize((folder.Path() / "tree").string(), cancel, nullptr, total, why));
        EXPECT_EQ(why.kind, FactError::Denied);
        EXPECT_NE(why.detail.find((folder.Path() / c.named).string()), std::string::npos) << why.detail;
        EXPECT_EQ(total, 7u);
        FileStatus status{};
        EXPECT_FALSE(ReadFileStatus((locked / "inner").string(), status, why));
        EXPECT_EQ(why.kind, FactError::Denied);
    }
}

}  // namespace
