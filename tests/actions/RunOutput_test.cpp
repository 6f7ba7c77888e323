// Run through the real layer on Linux: the script written into the chosen folder, run there by
// the shell in a terminal, and deleted; no terminal, a script that cannot be created, and a
// real full disk (the half-written script removed) each run nothing. The terminal is a
// STAND-IN (a shell script named x-terminal-emulator first on the PATH, which runs its command
// with Enter waiting on its input), because a real one needs a display: the real xterm runs in
// tests/posix/RunInXterm_test and the real program's Run in tests/linux/tarnix_test.py.
#include "actions/RunOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "Files.h"
#include "framework/Wnd.h"

namespace {

// Takes "-e" and the command, as Debian's terminals do.
const char kTerminal[] = "#!/bin/sh\nshift\nprintf '\\n' | \"$@\"\n";

class RunTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_root.Path().empty());
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        fs::create_directory(m_bin);
        fs::create_directory(m_folder);
    }
    void TearDown() override { setenv("PATH", m_oldPath.c_str(), 1); }

    // The stand-in terminal first on the PATH; without it, a PATH with no terminal at all.
    void UseTerminal(bool present) {
        if (present) {
            ASSERT_TRUE(WriteFile(m_bin / "x-terminal-emulator", kTerminal));
            ASSERT_EQ(chmod((m_bin / "x-terminal-emulator").c_str(), 0755), 0);
            setenv("PATH", (m_bin.string() + ":" + m_oldPath).c_str(), 1);
        } else {
            setenv("PATH", m_bin.c_str(), 1);
        }
    }

    TempFolder m_root;
    const fs::path m_bin = m_root.Path() / "bin";
    const fs::path m_folder = m_root.Path() / "it's a folder";
    std::string m_oldPath;
    CWnd m_noWindow;  // an owner without a window: the run's long work only waits
};

TEST_F(RunTest, RunsTheOutputInTheFolderThenDeletesTheScript) {
    UseTerminal(true);
    ASSERT_TRUE(WriteFile(m_folder / "tarnixtemp.bat", "touch stale\n" + std::string(4000, '#')));
    ASSERT_TRUE(WriteFile(m_folder / "keep.txt", "kept"));
    const RunOutcome outcome = RunOutput(m_noWindow, m_folder.string(), "touch ran\r\npwd > where\r\n");
    EXPECT_EQ(outcome.result, RunResult::Ran);
    EXPECT_EQ(outcome.scriptPath, (m_folder / "tarnixtemp.bat").string());
    EXPECT_EQ(RunFailureMessage(outcome).text, "");
    // The old script was replaced, not run, and is gone with the new one.
    EXPECT_EQ(Names(m_folder), (std::vector<std::string>{"keep.txt", "ran", "where"}));
    EXPECT_EQ(ReadFile(m_folder / "where"), m_folder.string() + "\n");
}

TEST_F(RunTest, WithoutATerminalNothingRunsAndTheUserIsToldWhy) {
    UseTerminal(false);
    const RunOutcome outcome = RunOutput(m_noWindow, m_folder.string(), "touch ran\n");
    EXPECT_EQ(outcome.result, RunResult::NoTerminal);
    EXPECT_TRUE(Names(m_folder).empty()) << "nothing ran, and the script is deleted";
    const RunMessage message = RunFailureMessage(outcome);
    EXPECT_EQ(message.caption, "Run failed");
    EXPECT_EQ(message.text.rfind("No terminal could be started, so nothing was run.", 0), 0u) << message.text;
}

// A folder that cannot hold the script (gone, or the name taken by a folder): nothing runs,
// and nothing is said, as before.
TEST_F(RunTest, ScriptThatCannotBeCreatedRunsNothingSilently) {
    UseTerminal(true);
    fs::create_directory(m_folder / "tarnixtemp.bat");
    for (const fs::path& folder : {m_root.Path() / "gone", m_folder}) {
        SCOPED_TRACE(folder.string());
        const RunOutcome outcome = RunOutput(m_noWindow, folder.string(), "touch ran\n");
        EXPECT_EQ(outcome.result, RunResult::CannotOpen);
        EXPECT_EQ(RunFailureMessage(outcome).text, "");
    }
    EXPECT_FALSE(fs::exists(m_root.Path() / "gone"));
    EXPECT_EQ(Names(m_folder), std::vector<std::string>{"tarnixtemp.bat"});
}

// A real full disk, with no room at all and with room for part of the script: nothing runs,
// the half-written script is removed, and the user is told.
TEST_F(RunTest, FullDiskRunsNothingAndRemovesTheHalfWrittenScript) {
    UseTerminal(true);
    for (const int freePages : {0, 1}) {
        SCOPED_TRACE("free pages: " + std::to_string(freePages));
        const fs::path disk = m_root.Path() / ("disk" + std::to_string(freePages));
        const FullDisk full(disk, freePages);
        if (!full.Ready()) GTEST_SKIP() << full.Why();
        ASSERT_EQ(full.Room(), 4096u * freePages);

        const RunOutcome outcome = RunOutput(m_noWindow, disk.string(), "touch ran\n" + std::string(20000, '#') + "\n");
        EXPECT_EQ(outcome.result, RunResult::WriteFailed);
        const RunMessage message = RunFailureMessage(outcome);
        EXPECT_EQ(message.caption, "File write failure");
        EXPECT_EQ(message.text, "Unable to write " + (disk / "tarnixtemp.bat").string());
        EXPECT_EQ(Names(disk), std::vector<std::string>{"filler"});
        EXPECT_EQ(full.Room(), 4096u * freePages) << "the half-written script's pages are free again";
    }
}

}  // namespace
