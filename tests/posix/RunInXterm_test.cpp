// The script run in the desktop's real terminal (x-terminal-emulator, else xterm) on a
// private X display (tests/linux/run-under-x.sh): the commands run in the chosen folder and
// nowhere else, and "pause" holds the window until a key is pressed (xdotool).
#include "framework/posix/RunInTerminal.h"

#include "actions/RunOutput.h"
#include "actions/ShellScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

TEST(RunInXterm, CommandsRunInTheFolderAndPauseWaitsForAKey) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under tests/linux/run-under-x.sh";
    const struct {
        const char* what;
        std::string name;
        std::vector<std::string> decoys;
    } cases[] = {
        {"spaces, quote, dollar, backquote, non-ASCII",
         "it's a $HOME `x` caf\xC3\xA9",
         {"it", "s", "a", "HOME", "x", "caf"}},
        {"newline and a quote breaking out", "n\n'; cd ..; '", {"n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder parent;
        const fs::path folder = parent.Path() / c.name;
        fs::create_directory(folder);
        for (const std::string& decoy : c.decoys) fs::create_directory(parent.Path() / decoy);
        const std::string script = ShellScriptPath(folder.string(), kScriptName);
        WriteFile(script, ShellScriptText(folder.string(), "touch ran\r\n"));

        // While the window waits: once the commands have run and pause has had time to
        // prompt, give the terminal the focus and press Enter (XTEST, which xterm accepts,
        // reaches the focused window), again every half second until it went through.
        bool pressed = false;
        Clock::time_point next{};
        const auto whileWaiting = [&] {
            if (pressed || !fs::exists(folder / "ran")) return;
            if (next == Clock::time_point{}) next = Clock::now() + std::chrono::milliseconds(500);
            if (Clock::now() < next) return;
            next = Clock::now() + std::chrono::milliseconds(500);
            // Separate commands: chained after a search, "key" would send to the found window
            // with XSendEvent, which xterm ignores.
            pressed = std::system(
                          "w=$(xdotool search --onlyvisible --limit 1 --class xterm) && "
                          "xdotool windowfocus --sync \"$w\" && xdotool key Return") == 0;
        };
        EXPECT_EQ(txposix::RunScriptInTerminal(txposix::DefaultTerminal(), "tarnix", script, whileWaiting),
                  txposix::TerminalRun::Finished);
        EXPECT_TRUE(pressed) << "the session ended before the key: pause did not wait";
        EXPECT_TRUE(fs::exists(folder / "ran"));
        for (const std::string& decoy : c.decoys) EXPECT_TRUE(fs::is_empty(parent.Path() / decoy)) << decoy;
    }
}

}  // namespace
