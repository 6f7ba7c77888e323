// Tarnix end to end: a drop whose template reads contents, on files large enough that the
// work lasts (sparse files of zeros, made on the Unix side: unix_files/make-unix-files.sh,
// TARNIX_E2E_FILES). The progress window shows, owned by the main window and naming the file;
// a real click on its Cancel and a real Escape each leave the output and the count as they
// were; a drop made meanwhile waits its turn and counts on; the window answers throughout;
// closing it ends the program at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kTemplate[] = "%c %[sha256] %n%e\\r\\n";
constexpr char kProgressCaption[] = "Tarnix";  // the program's name
// sha256 of "abc" (the standard's own example).
constexpr char kAbcDigest[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr int kProgressLines = 100;  // the progress window's first line of text

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class DropLongWorkTest : public e2e::TarnixTest {
protected:
    void SetUp() override {
        const std::string files = e2e::UnixFilesFolder();
        ASSERT_FALSE(files.empty()) << "no TARNIX_E2E_FILES: run-under-wine.sh makes them (TARNIX_E2E_FILES_SCRIPT)";
        m_big = files + "\\long\\big.bin";
        m_medium = files + "\\long\\medium.bin";
        m_mediumDigest = e2e::ReadFileBytes(files + "\\long\\medium.sha256").value_or("").substr(0, 64);
        ASSERT_EQ(m_mediumDigest.size(), 64u);
        ASSERT_TRUE(e2e::MakeFolders("C:\\long"));
        ASSERT_TRUE(e2e::WriteFileBytes(m_small, "abc"));
        TarnixTest::SetUp();
        ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, kTemplate));
    }

    // The line the template gives the small file as the count'th.
    static std::string SmallLine(int count) { return std::to_string(count) + " " + kAbcDigest + " small.txt\r\n"; }

    // Posts a drop of `name` (a sent one would wait for the whole work) and returns the
    // progress window once it shows.
    HWND DropAndWaitForProgress(const std::string& name) {
        if (!m_tarnix.PostDropFiles({name})) return nullptr;
        return m_tarnix.WaitForOwnedWindow(kProgressCaption);
    }

    // The progress window's lines of text.
    static std::vector<std::string> ProgressLines(HWND progress) {
        std::vector<std::string> lines;
        for (int id = kProgressLines; GetDlgItem(progress, id); ++id)
            lines.push_back(e2e::GetText(GetDlgItem(progress, id)).value_or(""));
        return lines;
    }

    // Whether the window's thread answers a message within two seconds; the longest wait
    // for an answer goes to `longest`.
    bool Answers(long long& longest) const {
        const auto start = Clock::now();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(m_tarnix.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
        longest = std::max(longest, MillisecondsSince(start));
        return answered;
    }

    const std::string m_small = "C:\\long\\small.txt";
    std::string m_big, m_medium, m_mediumDigest;
};

// How the work is cancelled.
enum class CancelBy { ClickOnCancel, EscapeInProgressWindow, EscapeInOutputBox };

struct CancelCase {
    const char* label;
    CancelBy by;
};

void PrintTo(const CancelCase& row, std::ostream* out) { *out << row.label; }

class CancelTest : public DropLongWorkTest, public testing::WithParamInterface<CancelCase> {};

// The progress window comes, owned by the main window, naming the file; the cancelled drop
// adds nothing (box, clipboard, count), and the next drop counts on from before it.
TEST_P(CancelTest, LeavesOutputAndCountAsTheyWere) {
    ASSERT_TRUE(m_tarnix.DropFiles({m_small}));
    const std::string before = SmallLine(1);
    ASSERT_EQ(m_tarnix.Text(IDC_OUTPUT), before);

    const HWND progress = DropAndWaitForProgress(m_big);
    ASSERT_NE(progress, nullptr) << "no progress window";
    EXPECT_EQ(GetWindow(progress, GW_OWNER), m_tarnix.MainWindow());
    const std::vector<std::string> lines = ProgressLines(progress);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" of 1 files"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("of 4.0 GiB read"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], m_big);
    // Held while the work runs: nothing to clear or copy yet.
    EXPECT_FALSE(IsWindowEnabled(m_tarnix.Control(IDC_CLEAR)));

    const auto cancelled = Clock::now();
    switch (GetParam().by) {
    case CancelBy::ClickOnCancel: {
        const HWND cancel = GetDlgItem(progress, IDCANCEL);
        EXPECT_EQ(e2e::GetText(cancel), "Cancel");
        ASSERT_TRUE(e2e::WaitUntil([&] { return WindowFromPoint(e2e::CentreOf(cancel)) == cancel; }));
        ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(cancel)));
        break;
    }
    case CancelBy::EscapeInProgressWindow:
        ASSERT_TRUE(e2e::ClickToFocus(GetDlgItem(progress, kProgressLines + 1)));
        ASSERT_TRUE(e2e::PressKeys({VK_ESCAPE}));
        break;
    case CancelBy::EscapeInOutputBox:
        // Escape in the multi-line box would otherwise ask the window to close.
        e2e::MoveBelow(progress, m_tarnix.MainWindow());
        ASSERT_TRUE(e2e::ClickToFocus(m_tarnix.Control(IDC_OUTPUT)));
        ASSERT_TRUE(e2e::PressKeys({VK_ESCAPE}));
        break;
    }
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(progress); })) << "the work went on";
    std::printf("the progress window went %lld ms after the cancel\n", MillisecondsSince(cancelled));
    ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(m_tarnix.Control(IDC_CLEAR)) != FALSE; }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_TRUE(m_tarnix.IsRunning());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), before);
    EXPECT_EQ(e2e::ReadClipboardText(), before);
    EXPECT_TRUE(m_tarnix.OwnedWindows().empty()) << "a message after a cancelled drop";

    ASSERT_TRUE(m_tarnix.DropFiles({m_small}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), before + SmallLine(2));
    EXPECT_EQ(e2e::ReadClipboardText(), before + SmallLine(2));
}

INSTANTIATE_TEST_SUITE_P(DropLongWork, CancelTest,
                         testing::Values(CancelCase{"ClickOnCancel", CancelBy::ClickOnCancel},
                                         CancelCase{"EscapeInProgressWindow", CancelBy::EscapeInProgressWindow},
                                         CancelCase{"EscapeInOutputBox", CancelBy::EscapeInOutputBox}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return info.param.label; });

// A drop made while a large file is hashed is taken at once and listed after it, counted on;
// the window answers every message meanwhile, and the box shows the first drop's line alone
// until the work is done.
TEST_F(DropLongWorkTest, DropMadeDuringTheWorkWaitsItsTurn) {
    ASSERT_TRUE(m_tarnix.DropFiles({m_small}));
    const auto dropped = Clock::now();
    const HWND progress = DropAndWaitForProgress(m_medium);
    ASSERT_NE(progress, nullptr) << "no progress window";
    ASSERT_TRUE(m_tarnix.DropFiles({m_small})) << "the drop was not taken while the work ran";
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), SmallLine(1));

    const std::string expected = SmallLine(1) + "2 " + m_mediumDigest + " medium.bin\r\n" + SmallLine(3);
    long long longest = 0;
    int answered = 0;
    while (IsWindow(progress) && MillisecondsSince(dropped) < 120000) {
        ASSERT_TRUE(Answers(longest)) << "the window did not answer while the work ran";
        ++answered;
        Sleep(20);
    }
    std::printf("the work took %lld ms; the window answered %d messages meanwhile, the slowest in %lld ms\n",
                MillisecondsSince(dropped), answered, longest);
    EXPECT_TRUE(m_tarnix.WaitForText(IDC_OUTPUT, expected)) << m_tarnix.Text(IDC_OUTPUT).value_or("(no answer)");
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// Closing the main window while a 4 GiB file is hashed ends the program at once, whether it
// was asked to close or the user pressed Alt+F4; the hash alone lasts far longer.
struct CloseCase {
    const char* label;
    bool altF4;
};

void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.label; }

class CloseTest : public DropLongWorkTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, EndsTheProgramPromptly) {
    const HWND progress = DropAndWaitForProgress(m_big);
    ASSERT_NE(progress, nullptr) << "no progress window";
    if (GetParam().altF4) {
        e2e::MoveBelow(progress, m_tarnix.MainWindow());
        ASSERT_TRUE(e2e::ClickToFocus(m_tarnix.Control(IDC_OUTPUT)));
        ASSERT_TRUE(e2e::PressKeys({VK_MENU, VK_F4}));
    } else {
        ASSERT_TRUE(PostMessageW(m_tarnix.MainWindow(), WM_CLOSE, 0, 0));
    }
    const auto closed = Clock::now();
    EXPECT_TRUE(m_tarnix.WaitForExit(5s)) << "still running 5 s after the close";
    std::printf("the program ended %lld ms after the close\n", MillisecondsSince(closed));
}

INSTANTIATE_TEST_SUITE_P(DropLongWork, CloseTest,
                         testing::Values(CloseCase{"CloseMessage", false}, CloseCase{"AltF4", true}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.label; });

}  // namespace
