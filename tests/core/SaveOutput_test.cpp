// Save on POSIX through the real file system: the replaced file keeps its mode, a read-only
// one is refused, and files named like the temporary file are never opened.
#include "actions/SaveOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveKeepsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarnix-save-keeps.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_target = m_dir / "out.txt";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
    fs::path m_target;
};

// regression: the new file came with the temporary file's mode instead of the old file's.
TEST_F(SaveKeepsTest, ReplacedFileKeepsItsMode) {
    for (const mode_t mode : {0600, 0640, 0664, 0755}) {
        SCOPED_TRACE(mode);
        WriteFile(m_target, "old", mode);
        EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::Saved);
        EXPECT_EQ(ReadFile(m_target), "new");
        EXPECT_EQ(ModeOf(m_target), mode);
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
    }
}

// regression: rename replaced a file without any write bit.
TEST_F(SaveKeepsTest, ReadOnlyTargetCannotOpenAndStaysAsItWas) {
    WriteFile(m_target, "old", 0444);
    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::CannotOpen);
    EXPECT_EQ(ReadFile(m_target), "old");
    EXPECT_EQ(ModeOf(m_target), 0444u);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"out.txt"});
}

// The temporary names are "~out.txt.tmp", "~out.txt.1.tmp", ...: whatever has such a name
// (another save in progress, a link planted there) is left as it is.
TEST_F(SaveKeepsTest, FilesNamedLikeTheTemporaryFileSurvive) {
    const fs::path elsewhere = m_dir / "elsewhere";
    fs::create_directory(elsewhere);
    WriteFile(elsewhere / "victim", "victim");
    WriteFile(m_dir / "~out.txt.tmp", "another save");
    fs::create_symlink(elsewhere / "victim", m_dir / "~out.txt.1.tmp");

    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::Saved);
    EXPECT_EQ(ReadFile(m_target), "new");
    EXPECT_EQ(ReadFile(m_dir / "~out.txt.tmp"), "another save");
    EXPECT_EQ(ReadFile(elsewhere / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(m_dir / "~out.txt.1.tmp"));
    EXPECT_EQ(Names(m_dir), (std::vector<std::string>{"elsewhere", "out.txt", "~out.txt.1.tmp", "~out.txt.tmp"}));
}

TEST_F(SaveKeepsTest, NoFreeTemporaryNameCannotOpenAndChangesNothing) {
    WriteFile(m_target, "old");
    WriteFile(m_dir / "~out.txt.tmp", "taken");
    for (int n = 1; n < 100; ++n) WriteFile(m_dir / ("~out.txt." + std::to_string(n) + ".tmp"), "taken");
    const std::vector<std::string> before = Names(m_dir);

    EXPECT_EQ(SaveOutput(m_target.string(), "new"), SaveResult::CannotOpen);
    EXPECT_EQ(ReadFile(m_target), "old");
    EXPECT_EQ(ReadFile(m_dir / "~out.txt.tmp"), "taken");
    EXPECT_EQ(Names(m_dir), before);
}

// A name near the file system's limit of 255 bytes: the temporary name is cut, not refused.
TEST_F(SaveKeepsTest, LongestNameSaves) {
    const fs::path target = m_dir / (std::string(251, 'n') + ".txt");
    EXPECT_EQ(SaveOutput(target.string(), "new"), SaveResult::Saved);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{target.filename().string()});
}

}  // namespace
