// Save through the real file system: the exact bytes or nothing, the old file kept until the
// new one is whole on the disk (a real full disk too), its mode kept, a read-only one refused,
// and files named like the temporary file never opened.
#include "actions/SaveOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Files.h"

namespace {

using namespace std::string_literals;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void WriteWithMode(const fs::path& path, const std::string& bytes, mode_t mode) {
    ASSERT_TRUE(WriteFile(path, bytes)) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

class SaveTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    TempFolder m_folder;
    const fs::path m_dir = m_folder.Path();
    const fs::path m_target = m_dir / "out.txt";
};

std::string AllBytesButNul() {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    return all;
}

TEST_F(SaveTest, WritesExactBytesAndNothingElse) {
    const struct {
        const char* name;
        std::string output;
        std::string file;
    } cases[] = {
        {"CR LF and lone LF kept byte for byte", "a\r\nb\nc\r", "a\r\nb\nc\r"},
        {"empty output gives an empty file", "", ""},
        {"up to the first NUL", "kept\0cut"s, "kept"},
        {"every byte from 1 to 255", AllBytesButNul(), AllBytesButNul()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveOutput(m_target.string(), c.output), SaveResult::Saved);
        EXPECT_EQ(ReadFile(m_target), c.file);
        // The temporary file has become the target: nothing else is left in the folder.
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
        fs::remove(m_target);
    }
}

TEST_F(SaveTest, ReplacesAnExistingLongerFile) {
    ASSERT_TRUE(WriteFile(m_target, std::string(10000, 'o')));
    EXPECT_EQ(SaveOutput(m_target.string(), "new\r\n"), SaveResult::Saved);
    EXPECT_EQ(ReadFile(m_target), "new\r\n");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
}

TEST_F(SaveTest, MissingFolderCannotOpenAndCreatesNothing) {
    const fs::path target = m_dir / "missing" / "out.txt";
    const SaveResult result = SaveOutput(target.string(), "text");
    EXPECT_EQ(result, SaveResult::CannotOpen);
    EXPECT_EQ(SaveFailureMessage(result, target.string()), "Unable to open " + target.string());
    EXPECT_TRUE(Names(m_dir).empty());
}

// A real full disk, with no room at all and with room for part of the file: the file is
// written half when the disk fills, and removed; the old one stays as it was.
TEST_F(SaveTest, FullDiskWriteFailsRemovesTheHalfWrittenFileAndLeavesTheTargetAlone) {
    for (const int freePages : {0, 2}) {
        SCOPED_TRACE("free pages: " + std::to_string(freePages));
        const fs::path disk = m_dir / ("disk" + std::to_string(freePages));
        const fs::path target = disk / "out.txt";
        const FullDisk full(disk, freePages, {{"out.txt", "old content\r\n"}});
        if (!full.Ready()) GTEST_SKIP() << full.Why();
        ASSERT_EQ(full.Room(), 4096u * freePages);

        const SaveResult result = SaveOutput(target.string(), std::string(20000, 'n'));
        EXPECT_EQ(result, SaveResult::WriteFailed);
        EXPECT_EQ(SaveFailureMessage(result, target.string()), "Unable to write " + target.string());
        EXPECT_EQ(ReadFile(target), "old content\r\n");
        EXPECT_EQ(Names(disk), (std::vector<std::string>{"filler", "out.txt"}));
        EXPECT_EQ(full.Room(), 4096u * freePages) << "the half-written file's pages are free again";
    }
}

// regression: the new file came with the temporary file's mode instead of the old file's.
TEST_F(SaveTest, ReplacedFileKeepsItsMode) {
    for (const mode_t mode : {0600, 0640, 0664, 0755}) {
        SCOPED_TRACE(mode);
        WriteWithMode(m_target, "old", mode);
        EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::Saved);
        EXPECT_EQ(ReadFile(m_target), "new");
        EXPECT_EQ(ModeOf(m_target), mode);
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
    }
}

// regression: rename replaced a file without any write bit.
TEST_F(SaveTest, ReadOnlyTargetCannotOpenAndStaysAsItWas) {
    WriteWithMode(m_target, "old", 0444);
    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::CannotOpen);
    EXPECT_EQ(ReadFile(m_target), "old");
    EXPECT_EQ(ModeOf(m_target), 0444u);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
}

// The temporary names are "~out.txt.tmp", "~out.txt.1.tmp", ...: whatever has such a name
// (another save in progress, a link planted there) is left as it is.
TEST_F(SaveTest, FilesNamedLikeTheTemporaryFileSurvive) {
    const fs::path elsewhere = m_dir / "elsewhere";
    fs::create_directory(elsewhere);
    ASSERT_TRUE(WriteFile(elsewhere / "victim", "victim"));
    ASSERT_TRUE(WriteFile(m_dir / "~out.txt.tmp", "another save"));
    fs::create_symlink(elsewhere / "victim", m_dir / "~out.txt.1.tmp");

    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::Saved);
    EXPECT_EQ(ReadFile(m_target), "new");
    EXPECT_EQ(ReadFile(m_dir / "~out.txt.tmp"), "another save");
    EXPECT_EQ(ReadFile(elsewhere / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(m_dir / "~out.txt.1.tmp"));
    EXPECT_EQ(Names(m_dir), (std::vector<std::string>{"elsewhere", "out.txt", "~out.txt.1.tmp", "~out.txt.tmp"}));
}

TEST_F(SaveTest, NoFreeTemporaryNameCannotOpenAndChangesNothing) {
    ASSERT_TRUE(WriteFile(m_target, "old"));
    ASSERT_TRUE(WriteFile(m_dir / "~out.txt.tmp", "taken"));
    for (int n = 1; n < 100; ++n) ASSERT_TRUE(WriteFile(m_dir / ("~out.txt." + std::to_string(n) + ".tmp"), "taken"));
    const std::vector<std::string> before = Names(m_dir);

    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::CannotOpen);
    EXPECT_EQ(ReadFile(m_target), "old");
    EXPECT_EQ(ReadFile(m_dir / "~out.txt.tmp"), "taken");
    EXPECT_EQ(Names(m_dir), before);
}

// A name near the file system's limit of 255 bytes: the temporary name is cut, not refused.
TEST_F(SaveTest, LongestNameSaves) {
    const fs::path target = m_dir / (std::string(251, 'n') + ".txt");
    EXPECT_EQ(SaveOutput(target.string(), "new"), SaveResult::Saved);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{target.filename().string()});
}

}  // namespace
