// Long work on the Win32 back end, driven from outside: the framework's own test dialog
// (longwork/, not Tarnix) runs work through RunLongWork while the test checks that its window
// keeps answering, that the progress window comes after half a second with the dialog's text,
// that a real click on Cancel and a real Escape cancel, that drops wait their turn (or are
// refused), that input is dropped where the mode says so, that closing cancels and closes, and
// that an exception in the work is reported.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "Driver.h"
#include "longwork/LongWorkIds.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kProgressCaption[] = "Working";

class LongWorkTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(e2e::TarnixExe().empty()) << "run with --tarnix=PROGRAM";
        e2e::StartOptions options;
        options.caption = "Long work test";
        ASSERT_TRUE(m_program.Start(e2e::TarnixExe(), options));
    }

    std::string Log() const { return m_program.Text(IDC_LOG).value_or("(no answer)"); }

    // Waits until the log reads `lines`, each ended by CR LF.
    bool WaitForLog(const std::vector<std::string>& lines, std::chrono::milliseconds timeout = e2e::kTimeout) const {
        std::string expected;
        for (const std::string& line : lines) expected += line + "\r\n";
        return m_program.WaitForText(IDC_LOG, expected, timeout);
    }

    // Clicks `button` (posted) for work of `milliseconds`, and waits until its handler runs.
    void Start(int button, int milliseconds, const std::vector<std::string>& logged) {
        ASSERT_TRUE(m_program.SetText(IDC_MILLISECONDS, std::to_string(milliseconds)));
        ASSERT_TRUE(m_program.Click(button));
        ASSERT_TRUE(WaitForLog(logged)) << Log();
    }

    bool Enabled(int id) const { return IsWindowEnabled(m_program.Control(id)) != FALSE; }
    bool ReadOnly(int id) const { return (GetWindowLongW(m_program.Control(id), GWL_STYLE) & ES_READONLY) != 0; }
    bool AcceptsDrops() const { return (GetWindowLongW(m_program.MainWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

    // A message sent to the main window and answered: the window's thread is handling its
    // messages. The longest wait for an answer goes to `longest`.
    bool Answers(std::chrono::milliseconds& longest) const {
        const auto start = Clock::now();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(m_program.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
        return answered;
    }

    e2e::TarnixProcess m_program;
};

// While the work runs, the window answers every message sent to it and paints what is made
// invalid; its buttons and check boxes are disabled and its edits read-only; afterwards all
// are as before.
TEST_F(LongWorkTest, WindowAnswersAndPaintsWhileWorkRuns) {
    Start(IDC_WORK, 3000, {"work"});
    const HWND window = m_program.MainWindow();
    std::chrono::milliseconds longest{0};
    std::vector<long long> times;
    for (const auto until = Clock::now() + 1500ms; Clock::now() < until; Sleep(20)) {
        std::chrono::milliseconds one{0};
        ASSERT_TRUE(Answers(one)) << "the window did not answer while the work ran";
        times.push_back(one.count());
        longest = std::max(longest, one);
    }
    std::printf("window answered %zu messages during the work, the slowest in %lld ms:", times.size(),
                static_cast<long long>(longest.count()));
    for (long long t : times) std::printf(" %lld", t);
    std::printf("\n");
    EXPECT_EQ(Log(), "work\r\n") << "the work ended too early for the test";
    for (int id : {IDC_WORK, IDC_WORK_REFUSING, IDC_WAIT_DISCARDING, IDC_WORK_FAILING, IDC_OPTION, IDC_DROPS_WORK})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(ReadOnly(IDC_LOG));
    EXPECT_TRUE(ReadOnly(IDC_MILLISECONDS));
    EXPECT_TRUE(IsWindowEnabled(window));
    ASSERT_TRUE(InvalidateRect(window, nullptr, TRUE));
    EXPECT_TRUE(e2e::WaitUntil([&] { return !GetUpdateRect(window, nullptr, FALSE); }, 5s)) << "not painted";

    ASSERT_TRUE(WaitForLog({"work", "finished"}));
    for (int id : {IDC_WORK, IDC_WORK_REFUSING, IDC_WAIT_DISCARDING, IDC_WORK_FAILING, IDC_OPTION, IDC_DROPS_WORK})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(ReadOnly(IDC_LOG));
    EXPECT_FALSE(ReadOnly(IDC_MILLISECONDS));
}

// Past half a second (not before) a progress window owned by the main window shows the
// dialog's text and a bar; the main window stays enabled and takes a drop, which waits its
// turn; a real click on Cancel cancels, and the drop is handled after the handler returned.
TEST_F(LongWorkTest, ProgressWindowAfterHalfASecondAndCancelByRealClick) {
    ASSERT_TRUE(m_program.SetText(IDC_MILLISECONDS, "20000"));
    const auto clicked = Clock::now();
    ASSERT_TRUE(m_program.Click(IDC_WORK));
    const HWND progress = m_program.WaitForOwnedWindow(kProgressCaption);
    ASSERT_NE(progress, nullptr);
    const auto shownAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clicked);
    EXPECT_GE(shownAfter.count(), 500);
    std::printf("progress window seen %lld ms after the click\n", static_cast<long long>(shownAfter.count()));
    EXPECT_EQ(GetWindow(progress, GW_OWNER), m_program.MainWindow());
    EXPECT_TRUE(IsWindowEnabled(m_program.MainWindow()));

    // A few updates later: the lines the dialog describes, the bar at the same share.
    Sleep(300);
    const std::string steps = e2e::GetText(GetDlgItem(progress, 100)).value_or("");
    const std::string name = e2e::GetText(GetDlgItem(progress, 101)).value_or("");
    EXPECT_TRUE(std::regex_match(steps, std::regex("[0-9]+ of 2000 steps"))) << steps;
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(C:\\data\\file-[0-9]+\.bin)"))) << name;
    const LRESULT position = SendMessageW(GetDlgItem(progress, 110), PBM_GETPOS, 0, 0);
    EXPECT_GT(position, 0);
    EXPECT_LT(position, 1000);
    EXPECT_TRUE(e2e::SaveScreenshot(progress, e2e::ArtifactPath("progress-window.bmp")));

    ASSERT_TRUE(m_program.DropFiles({"C:\\while working.txt"}));
    EXPECT_EQ(Log(), "work\r\n");

    const HWND cancel = GetDlgItem(progress, IDCANCEL);
    EXPECT_EQ(e2e::GetText(cancel), "Cancel");
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowFromPoint(e2e::CentreOf(cancel)) == cancel; }));
    const auto cancelled = Clock::now();
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(cancel)));
    ASSERT_TRUE(WaitForLog({"work", "cancelled", "drop C:\\while working.txt"})) << Log();
    std::printf("cancelled %lld ms after the click on Cancel\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - cancelled).count()));
    EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(progress); }));
    EXPECT_TRUE(Enabled(IDC_WORK));
}

// A real Escape cancels the work in whichever window it is pressed, and closes nothing: the
// progress window, the multi-line log box (which by itself asks its dialog to close on
// Escape), the one-line box. Each is made the keyboard's with a real click first.
struct EscapeCase {
    const char* label;
    int control;  // 0: the progress window
};

void PrintTo(const EscapeCase& row, std::ostream* out) { *out << row.label; }

class EscapeTest : public LongWorkTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, CancelsTheWorkOnly) {
    Start(IDC_WORK, 20000, {"work"});
    const HWND progress = m_program.WaitForOwnedWindow(kProgressCaption);
    ASSERT_NE(progress, nullptr);
    const HWND target = GetParam().control ? m_program.Control(GetParam().control) : GetDlgItem(progress, 101);
    if (GetParam().control) e2e::MoveBelow(progress, m_program.MainWindow());
    ASSERT_TRUE(e2e::ClickToFocus(target));
    ASSERT_TRUE(e2e::PressKeys({VK_ESCAPE}));
    ASSERT_TRUE(WaitForLog({"work", "cancelled"})) << Log();
    EXPECT_TRUE(m_program.IsRunning());
    EXPECT_TRUE(Enabled(IDC_WORK));
    // The window goes on: more work, finished.
    Start(IDC_WORK, 100, {"work", "cancelled", "work"});
    EXPECT_TRUE(WaitForLog({"work", "cancelled", "work", "finished"}));
}

INSTANTIATE_TEST_SUITE_P(LongWork, EscapeTest,
                         testing::Values(EscapeCase{"ProgressWindow", 0}, EscapeCase{"MultiLineBox", IDC_LOG},
                                         EscapeCase{"OneLineBox", IDC_MILLISECONDS}),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.label; });

// Closing the main window during the work cancels the work and closes the program, whether
// the window was asked to close or the user pressed Alt+F4 in it.
struct CloseCase {
    const char* label;
    bool altF4;
};

void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.label; }

class CloseTest : public LongWorkTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, CancelsTheWorkAndCloses) {
    Start(IDC_WORK, 60000, {"work"});
    const HWND progress = m_program.WaitForOwnedWindow(kProgressCaption);
    ASSERT_NE(progress, nullptr);
    if (GetParam().altF4) {
        e2e::MoveBelow(progress, m_program.MainWindow());
        ASSERT_TRUE(e2e::ClickToFocus(m_program.Control(IDC_LOG)));
        ASSERT_TRUE(e2e::PressKeys({VK_MENU, VK_F4}));
    } else {
        ASSERT_TRUE(PostMessageW(m_program.MainWindow(), WM_CLOSE, 0, 0));
    }
    // Well before the work's minute.
    EXPECT_TRUE(m_program.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(LongWork, CloseTest,
                         testing::Values(CloseCase{"CloseMessage", false}, CloseCase{"AltF4", true}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.label; });

// Drops made during the work are taken at once and handled in order after the handler that
// ran it, each in turn, also one made while a queued drop's own work runs.
TEST_F(LongWorkTest, DropsWaitTheirTurnInOrder) {
    ASSERT_TRUE(m_program.Click(IDC_DROPS_WORK));
    Start(IDC_WORK, 800, {"work"});
    ASSERT_TRUE(m_program.DropFiles({"C:\\a.txt", "C:\\b b.txt"}));
    ASSERT_TRUE(m_program.DropFiles({"C:\\c.txt"}));
    EXPECT_EQ(Log(), "work\r\n");
    ASSERT_TRUE(WaitForLog({"work", "finished", "drop C:\\a.txt|C:\\b b.txt", "drop's work"})) << Log();
    ASSERT_TRUE(m_program.DropFiles({"C:\\d.txt"}));
    ASSERT_TRUE(WaitForLog({"work", "finished", "drop C:\\a.txt|C:\\b b.txt", "drop's work", "finished",
                            "drop C:\\c.txt", "drop's work", "finished", "drop C:\\d.txt", "drop's work", "finished"}))
        << Log();
}

// RefuseDrops: the window does not accept drops while the work runs (the shell sees no drop
// target), a drop delivered anyway is not handled, now or later; afterwards it takes drops.
TEST_F(LongWorkTest, RefusedDropsAreNotTakenNorHandledLater) {
    Start(IDC_WORK_REFUSING, 1500, {"work, no drops"});
    EXPECT_FALSE(AcceptsDrops());
    ASSERT_TRUE(m_program.DropFiles({"C:\\refused.txt"}));
    ASSERT_TRUE(WaitForLog({"work, no drops", "finished"}));
    EXPECT_TRUE(AcceptsDrops());
    ASSERT_TRUE(m_program.DropFiles({"C:\\after.txt"}));
    EXPECT_EQ(Log(), "work, no drops\r\nfinished\r\ndrop C:\\after.txt\r\n");
}

// DiscardInput: real clicks and keys made at the window meanwhile are dropped, not handled
// afterwards (Escape included: nothing cancels), asking the window to close and drops are
// refused, and there is no progress window; the window still answers; afterwards a real click
// is taken again.
TEST_F(LongWorkTest, DiscardedInputIsDroppedNotHeld) {
    Start(IDC_WAIT_DISCARDING, 2500, {"wait, no input"});
    std::chrono::milliseconds longest{0};
    EXPECT_TRUE(Answers(longest));
    EXPECT_TRUE(Enabled(IDC_OPTION));
    EXPECT_FALSE(AcceptsDrops());
    const HWND option = m_program.Control(IDC_OPTION);
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(option)));
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(m_program.Control(IDC_MILLISECONDS))));
    ASSERT_TRUE(e2e::PressKeys({'7'}));
    ASSERT_TRUE(e2e::PressKeys({VK_ESCAPE}));
    ASSERT_TRUE(PostMessageW(m_program.MainWindow(), WM_CLOSE, 0, 0));
    ASSERT_TRUE(m_program.DropFiles({"C:\\refused.txt"}));
    EXPECT_TRUE(m_program.OwnedWindows().empty());

    ASSERT_TRUE(WaitForLog({"wait, no input", "finished"})) << Log();
    ASSERT_TRUE(m_program.Sync(IDC_MILLISECONDS));
    EXPECT_TRUE(m_program.IsRunning());
    EXPECT_EQ(m_program.Check(IDC_OPTION), 0);
    EXPECT_EQ(m_program.Text(IDC_MILLISECONDS), "2500");
    EXPECT_TRUE(AcceptsDrops());
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(option)));
    ASSERT_TRUE(WaitForLog({"wait, no input", "finished", "option"}));
    EXPECT_EQ(m_program.Check(IDC_OPTION), 1);
}

// An exception thrown by the work on its thread ends the handler on the window's thread: the
// guard's "Out of memory." shows, owned by the main window, and the window goes on.
TEST_F(LongWorkTest, ExceptionInTheWorkIsReported) {
    ASSERT_TRUE(m_program.Click(IDC_WORK_FAILING));
    const HWND box = m_program.WaitForOwnedWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), "Out of memory.");
    ASSERT_TRUE(e2e::ClickDialogButton(box, IDOK));
    ASSERT_TRUE(m_program.Sync());
    EXPECT_EQ(Log(), "work that fails\r\n");
    EXPECT_TRUE(Enabled(IDC_WORK));
    Start(IDC_WORK, 100, {"work that fails", "work"});
    EXPECT_TRUE(WaitForLog({"work that fails", "work", "finished"}));
}

}  // namespace
