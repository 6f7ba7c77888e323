// The script run through a terminal: the commands run in the chosen folder and nowhere else,
// whatever its name holds, the run waits for the session however the terminal's launcher
// behaves, and the script is left for its writer to delete.
// The terminals here are STAND-INS (small shell scripts given as the terminal), because the
// cases need launchers that return at once, fail, or lose their window, and no display; the
// real xterm runs in RunInXterm_test. The script, the wrapper and /bin/sh are the real ones.
#include "framework/posix/RunInTerminal.h"

#include "actions/RunOutput.h"
#include "actions/ShellScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <vector>

#include "TestFolder.h"

namespace fs = std::filesystem;
using txposix::TerminalRun;

namespace {

// "-e" then the command, as a real terminal takes it.
const char kForeground[] = "#!/bin/sh\nshift\nprintf '\\n' | \"$@\"\n";
// Leaves the session to a process of its own, as server-based terminals do, and ends first.
const char kReturnsAtOnce[] = "#!/bin/sh\nshift\n(sleep 0.3; printf '\\n' | \"$@\") >/dev/null 2>&1 &\nexit 0\n";
const char kFails[] = "#!/bin/sh\nexit 1\n";
const char kStartsNothing[] = "#!/bin/sh\nexit 0\n";
// The window closed during pause: as on a terminal's hang-up, the shell's process group gets
// SIGHUP while it waits for a line that never comes (its input is a FIFO this script holds
// open). setsid gives the shell a process group of its own, as a terminal does.
const char kWindowClosed[] =
    "#!/bin/sh\nshift\nmkfifo \"$0.in\"\nexec 4<>\"$0.in\"\nsetsid \"$@\" <\"$0.in\" &\n"
    "shell=$!\nsleep 0.5\nkill -HUP -$shell\nwait $shell\nrm -f \"$0.in\"\nexit 0\n";

class RunInTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldCwd = fs::current_path();
        // A stray relative path or "cd $HOME" would land here, where the test looks for it.
        fs::create_directory(m_root.Path() / "decoy-cwd");
        fs::create_directory(m_root.Path() / "decoy-home");
        fs::current_path(m_root.Path() / "decoy-cwd");
        const char* home = std::getenv("HOME");
        m_oldHome = home ? home : "";
        setenv("HOME", (m_root.Path() / "decoy-home").c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(m_oldCwd);
        setenv("HOME", m_oldHome.c_str(), 1);
    }

    std::vector<std::string> Terminal(const std::string& name, const char* text) {
        const fs::path path = m_root.Path() / name;
        WriteFile(path, text);
        chmod(path.c_str(), 0755);
        return {path.string(), "-e"};
    }

    // Writes the script for `folder` into it and runs it in `terminal`.
    TerminalRun Run(const std::vector<std::string>& terminal, const fs::path& folder, const std::string& output,
                    int* polls = nullptr, std::chrono::milliseconds startLimit = std::chrono::seconds(10)) {
        const std::string script = ShellScriptPath(folder.string(), kScriptName);
        WriteFile(script, ShellScriptText(folder.string(), output));
        m_script = script;
        return txposix::RunScriptInTerminal(
            terminal, "tarnix", script,
            [polls] {
                if (polls) ++*polls;
            },
            startLimit);
    }

    // Every file named `name` under the test's root.
    std::vector<fs::path> Found(const std::string& name) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.Path()))
            if (entry.path().filename() == name) found.push_back(entry.path());
        return found;
    }

    TestFolder m_root;
    std::string m_script;

private:
    fs::path m_oldCwd;
    std::string m_oldHome;
};

TEST_F(RunInTerminalTest, CommandsRunInTheChosenFolderOnly) {
    // Each folder sits beside decoys that a wrongly quoted cd would reach.
    const struct {
        const char* what;
        std::string name;
        std::vector<std::string> decoys;
    } cases[] = {
        {"spaces", "a b  c", {"a", "b", "c"}},
        {"single quote", "it's", {"it", "s", "its"}},
        {"quote breaking out", "x'; cd ..; cd decoy; '", {"x", "decoy"}},
        {"dollar", "$HOME", {"HOME"}},
        {"command substitution", "$(cd ..)", {}},
        {"backquote", "`echo decoy`", {"decoy"}},
        {"newline", "a\nb", {"a", "b"}},
        {"double quote, backslash", "a\"b\\c", {"a", "abc"}},
        {"leading dash", "-P", {"P"}},
        {"non-ASCII", "caf\xC3\xA9 \xE6\x97\xA5", {"caf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder parent;
        const fs::path folder = parent.Path() / c.name;
        fs::create_directory(folder);
        for (const std::string& decoy : c.decoys) fs::create_directory(parent.Path() / decoy);
        // CR LF line ends, as a template with "\r\n" makes them.
        const TerminalRun run = Run(Terminal("fg", kForeground), folder, "touch ran\r\npwd > where\r\n");
        EXPECT_EQ(run, TerminalRun::Finished);
        EXPECT_TRUE(fs::exists(folder / "ran"));
        EXPECT_EQ(ReadFile(folder / "where"), folder.string() + "\n");
        for (const std::string& decoy : c.decoys) EXPECT_TRUE(fs::is_empty(parent.Path() / decoy)) << decoy;
        EXPECT_TRUE(Found("ran").empty());  // nothing in the decoy cwd or home
    }
}

TEST_F(RunInTerminalTest, NoCommandRunsWhenTheFolderCannotBeEntered) {
    // The folder went away after it was chosen; the script lies elsewhere.
    const fs::path folder = m_root.Path() / "gone";
    const std::string script = (m_root.Path() / "tarnixtemp.bat").string();
    WriteFile(script, ShellScriptText(folder.string(), "touch ran\n"));
    EXPECT_EQ(txposix::RunScriptInTerminal(Terminal("fg", kForeground), "tarnix", script, {}), TerminalRun::Finished);
    EXPECT_TRUE(Found("ran").empty());
    EXPECT_TRUE(fs::exists(script));
}

TEST_F(RunInTerminalTest, WaitsForTheSessionWhenTheLauncherReturnsAtOnce) {
    const fs::path folder = m_root.Path() / "w";
    fs::create_directory(folder);
    int polls = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(Terminal("bg", kReturnsAtOnce), folder, "sleep 0.3; touch ran\n", &polls), TerminalRun::Finished);
    // The commands had run when the call returned, and the window was served meanwhile.
    EXPECT_TRUE(fs::exists(folder / "ran"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_GT(polls, 10);
    EXPECT_TRUE(fs::exists(m_script));
}

TEST_F(RunInTerminalTest, ClosedWindowEndsTheRun) {
    const fs::path folder = m_root.Path() / "w";
    fs::create_directory(folder);
    EXPECT_EQ(Run(Terminal("closed", kWindowClosed), folder, "touch ran\n"), TerminalRun::Finished);
    EXPECT_TRUE(fs::exists(folder / "ran"));
    EXPECT_TRUE(fs::exists(m_script));
}

TEST_F(RunInTerminalTest, TerminalThatCannotStartIsReported) {
    const fs::path folder = m_root.Path() / "w";
    fs::create_directory(folder);
    const struct {
        const char* what;
        std::vector<std::string> terminal;
    } cases[] = {
        {"missing", {(m_root.Path() / "no-such-terminal").string(), "-e"}},
        {"fails", Terminal("fails", kFails)},
        {"starts nothing", Terminal("nothing", kStartsNothing)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.terminal, folder, "touch ran\n", nullptr, std::chrono::milliseconds(300)),
                  TerminalRun::CouldNotStart);
        EXPECT_FALSE(fs::exists(folder / "ran"));
        EXPECT_TRUE(fs::exists(m_script));
    }
}

// The script's path and the FIFO reach the wrapper as words of their own, whatever they hold;
// the shell calls itself by the program's name.
TEST(TerminalCommand, PassesPathsAsWords) {
    const auto command = txposix::TerminalCommand({"xterm", "-e"}, "tarnix", "/a b/t.bat", "/tmp/f");
    ASSERT_EQ(command.size(), 8u);
    EXPECT_EQ(command[0], "xterm");
    EXPECT_EQ(command[1], "-e");
    EXPECT_EQ(command[2], "/bin/sh");
    EXPECT_EQ(command[3], "-c");
    EXPECT_NE(command[4].find("Press Enter to continue..."), std::string::npos);
    EXPECT_EQ(command[5], "tarnix");
    EXPECT_EQ(command[6], "/a b/t.bat");
    EXPECT_EQ(command[7], "/tmp/f");
}

TEST(DefaultTerminal, TakesTheCommandAfterE) {
    const std::vector<std::string> terminal = txposix::DefaultTerminal();
    ASSERT_EQ(terminal.size(), 2u);
    EXPECT_EQ(terminal[1], "-e");
    EXPECT_TRUE(terminal[0] == "x-terminal-emulator" || terminal[0] == "xterm");
}

}  // namespace
