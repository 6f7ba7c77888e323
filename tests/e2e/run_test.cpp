// Tarnix end to end: "Run..." through the real folder browser and the real cmd.exe runs the
// output as a script in the chosen folder, whatever the folder is called, and removes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actions/CmdScript.h"
#include "actions/RunOutput.h"

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

// Writes where it ran and proves that the commands ran at all.
const std::string kProbeCommands = "cd > where.txt\r\necho hi> out.txt\r\n";

// The script the program must write for `folder` (drive letter and path, no trailing
// separator) and `output`: drive, cd to the folder, the output with each LF written as CR LF
// (so its CR LF becomes CR CR LF), an empty line, pause.
// cd's argument: quoted, with % doubled, when cmd would parse a character of it.
std::string CdArgument(const std::string& dir) {
    if (dir.find_first_of("^&|<>%") == std::string::npos) return dir;
    std::string quoted = "\"";
    for (char c : dir) quoted += c == '%' ? std::string("%%") : std::string(1, c);
    return quoted + "\"";
}

std::string InOemCodePage(const std::string& ansi);

// The script is written in the code page the interpreter reads, the OEM one.
std::string ExpectedScript(const std::string& folder, const std::string& output) {
    std::string text =
        folder.substr(0, 2) + "\ncd " + CdArgument(folder.substr(2) + "\\") + "\n" + output + "\npause\n";
    std::string bytes;
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return InOemCodePage(bytes);
}

// cmd.exe writes what `cd` prints in the OEM code page, into a file too (é is 0x82 in code
// page 437), while the program's paths are in the ANSI code page.
std::string InOemCodePage(const std::string& ansi) {
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    std::string oem(wide.size() * 2, '\0');
    oem.resize(static_cast<size_t>(WideCharToMultiByte(CP_OEMCP, 0, wide.data(), static_cast<int>(wide.size()), &oem[0],
                                                       static_cast<int>(oem.size()), nullptr, nullptr)));
    return oem;
}

using e2e::AcceptsDrops;
using e2e::SyncAfterRun;

class RunTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(e2e::TarnixExe().empty()) << "run with --tarnix=PROGRAM";
        // A folder of its own per test: the console host of a finished script lingers for a
        // while with the script's folder as its current folder, which keeps that folder from
        // being removed.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        m_base = "C:\\tarnix-run\\" + name;
        e2e::WaitUntil([&] { return e2e::RemoveTree(m_base); }, std::chrono::seconds(5));
        ASSERT_TRUE(e2e::MakeFolders(m_base));
        ASSERT_TRUE(e2e::ListFolder(m_base).empty()) << "left over from an earlier run";
        ASSERT_TRUE(m_tarnix.Start(e2e::TarnixExe()));
    }

    HWND OpenBrowser() { return e2e::OpenRunBrowser(m_tarnix); }
    void ChooseFolder(const std::string& folder) { ASSERT_TRUE(e2e::ChooseRunFolder(m_tarnix, folder)); }

    // Runs the output in `folder`: chooses it, reads the script while `pause` waits in the
    // script's console, answers the pause and waits until the program is idle again (the
    // script deleted). Returns the script's bytes as they were while it ran.
    std::optional<std::string> RunIn(const std::string& folder, const std::string& script) {
        ChooseFolder(folder);
        if (testing::Test::HasFatalFailure()) return std::nullopt;
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::FindCommandInterpreter(m_tarnix.Pid()) != 0; }))
            << "no cmd.exe started";
        // The program closed the script before it started the interpreter.
        const std::optional<std::string> bytes = e2e::ReadFileBytes(script);
        const e2e::PauseAnswer answer = m_tarnix.AnswerPause();
        EXPECT_TRUE(answer) << answer.failure << "\n" << answer.screen;
        m_screen = answer.screen;
        EXPECT_TRUE(SyncAfterRun(m_tarnix)) << "the program did not come back after the script";
        return bytes;
    }

    std::string m_base;  // this test's own folder
    e2e::TarnixProcess m_tarnix;
    std::string m_screen;  // the script's console when `pause` showed
};

TEST_F(RunTest, CommandsRunInChosenFolderThenScriptIsGone) {
    const std::string folder = m_base + "\\work";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    const std::string output = "echo one\r\necho two\r\n" + kProbeCommands;
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));

    const auto script = RunIn(folder, folder + "\\tarnixtemp.bat");
    EXPECT_EQ(script, ExpectedScript(folder, output));
    EXPECT_NE(m_screen.find("\none\n"), std::string::npos) << m_screen;
    EXPECT_NE(m_screen.find("\ntwo\n"), std::string::npos) << m_screen;
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\where.txt"), folder + "\r\n");
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\out.txt"), "hi\r\n");
    EXPECT_EQ(e2e::ListFolder(folder), (std::vector<std::string>{"out.txt", "where.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), output);
}

TEST_F(RunTest, EmptyOutputRunsDriveCdAndPauseOnly) {
    const std::string folder = m_base + "\\empty";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    const auto script = RunIn(folder, folder + "\\tarnixtemp.bat");
    EXPECT_EQ(script, ExpectedScript(folder, ""));
    EXPECT_TRUE(e2e::ListFolder(folder).empty());
}

TEST_F(RunTest, ExistingScriptIsOverwrittenThenDeletedAndSiblingsSurvive) {
    const std::string folder = m_base + "\\again";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\tarnixtemp.bat", "echo stale> stale.txt\r\n" + std::string(4000, ' ')));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\tarnixtemp.bak", "sibling"));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\keep.txt", "sibling"));
    ASSERT_TRUE(e2e::WriteFileBytes(m_base + "\\tarnixtemp.bat", "parent's"));
    const std::string output = "echo fresh> fresh.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));

    const auto script = RunIn(folder, folder + "\\tarnixtemp.bat");
    EXPECT_EQ(script, ExpectedScript(folder, output));
    EXPECT_EQ(e2e::ListFolder(folder), (std::vector<std::string>{"fresh.txt", "keep.txt", "tarnixtemp.bak"}));
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\keep.txt"), "sibling");
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\tarnixtemp.bak"), "sibling");
    EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\tarnixtemp.bat"), "parent's");
}

// Folder names that mean something to cmd.exe. The program must run the script there and
// delete only that script; `decoys` (relative to the base folder) are files that a command
// line built naively from the path would hit instead, and must survive; `decoyFolders` are
// sibling folders that a script's cd line parsed by cmd would change into instead, and must
// stay empty (regression: "cd \a^b\" once ran the commands in \ab\).
struct FolderCase {
    const char* label;
    std::string name;
    std::vector<std::string> decoys;
    std::vector<std::string> decoyFolders = {};
};

const FolderCase kFolderCases[] = {
    {"Spaces", "with spaces", {"with", "with spaces\\spaces\\tarnixtemp.bat"}},
    {"Ampersand", "a&b", {"a&b\\b"}, {"a"}},
    {"Caret", "a^b", {}, {"ab"}},
    {"Percent", "50%", {}, {"50"}},
    {"Exclamation", "a!b", {}, {"ab"}},
    {"Parentheses", "(x) y", {"(x)"}},
    {"VariableName", "a%PATH%b", {}, {"ab"}},
    {"Cp1252Letter", "caf\xE9", {}},
    {"Everything", "x & (y) ^z %OS% !w! \xE9", {}, {"x"}},
};

// Failure messages name the row rather than dumping its bytes.
void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.label; }

class RunFolderTest : public RunTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(RunFolderTest, RunsThereAndDeletesOnlyTheScript) {
    const FolderCase& c = GetParam();
    const std::string folder = m_base + "\\" + c.name;
    ASSERT_TRUE(e2e::MakeFolders(folder)) << folder;
    ASSERT_TRUE(e2e::WriteFileBytes(m_base + "\\tarnixtemp.bat", "decoy"));
    for (const std::string& decoy : c.decoys) {
        const std::string path = m_base + "\\" + decoy;
        ASSERT_TRUE(e2e::MakeFolders(path.substr(0, path.rfind('\\'))));
        ASSERT_TRUE(e2e::WriteFileBytes(path, "decoy"));
    }
    for (const std::string& decoy : c.decoyFolders) ASSERT_TRUE(e2e::MakeFolders(m_base + "\\" + decoy)) << decoy;
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, kProbeCommands));

    const auto script = RunIn(folder, folder + "\\tarnixtemp.bat");
    EXPECT_EQ(script, ExpectedScript(folder, kProbeCommands));
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\out.txt"), "hi\r\n") << m_screen;
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\where.txt"), InOemCodePage(folder) + "\r\n");
    EXPECT_FALSE(e2e::PathExists(folder + "\\tarnixtemp.bat"));
    EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\tarnixtemp.bat"), "decoy");
    for (const std::string& decoy : c.decoys) EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\" + decoy), "decoy") << decoy;
    for (const std::string& decoy : c.decoyFolders)
        EXPECT_EQ(e2e::ListFolder(m_base + "\\" + decoy), std::vector<std::string>{}) << decoy;
}

INSTANTIATE_TEST_SUITE_P(Run, RunFolderTest, testing::ValuesIn(kFolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

TEST_F(RunTest, DriveRootDoublesTheSeparator) {
    // The root's path ends in a separator: the script is "C:\\tarnixtemp.bat" and cd's
    // argument "\\"; both must still work.
    const std::string output = "cd > " + m_base.substr(3) + "\\where.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));
    const auto script = RunIn("C:\\", "C:\\tarnixtemp.bat");
    const std::string command = output.substr(0, output.size() - 2);
    EXPECT_EQ(script, "C:\r\ncd \\\\\r\n" + command + "\r\r\n\r\npause\r\n");
    EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\where.txt"), "C:\\\r\n") << m_screen;
    EXPECT_FALSE(e2e::PathExists("C:\\tarnixtemp.bat"));
}

// regression: a folder without a file-system path gave an empty path, and the script was
// written to "\tarnixtemp.bat", the root of the current drive, and run there.
TEST_F(RunTest, FolderWithoutPathDoesNothing) {
    const std::string output = "echo ran> " + m_base + "\\ran.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::SelectTopLevelItemInBrowser(m_tarnix.Process(), browser, "Computer"); }));
    ASSERT_TRUE(e2e::ClickDialogButton(browser, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(browser); }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    for (const char* root : {"C:\\tarnixtemp.bat", "Z:\\tarnixtemp.bat"}) {
        EXPECT_FALSE(e2e::PathExists(root)) << root;
        DeleteFileA(root);  // so that a failure here does not fail later runs
    }
    EXPECT_TRUE(e2e::ListFolder(m_base).empty());
    EXPECT_TRUE(m_tarnix.OwnedWindows().empty());
}

TEST_F(RunTest, CancelInBrowserDoesNothing) {
    const std::string output = "echo ran> " + m_base + "\\ran.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));
    HWND browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(e2e::SelectFolderInBrowser(m_tarnix.Process(), browser, m_base));
    ASSERT_TRUE(e2e::ClickDialogButton(browser, IDCANCEL));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(browser); }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    EXPECT_TRUE(e2e::ListFolder(m_base).empty());
    EXPECT_TRUE(m_tarnix.OwnedWindows().empty());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), output);
}

// regression: the browser had no owner. The main window stayed enabled, and while "Always on
// top" was checked the browser stood below it, hidden, so that a second click on "Run..."
// opened a second browser.
TEST_F(RunTest, BrowserIsOwnedByTheMainWindowWhichTakesNoClickMeanwhile) {
    HWND main = m_tarnix.MainWindow();
    ASSERT_EQ(m_tarnix.Check(IDC_ALWAYS_ON_TOP), 1);
    const POINT run = e2e::CentreOf(m_tarnix.Control(IDC_RUN));
    ASSERT_TRUE(e2e::ClickAt(run));
    HWND browser = e2e::WaitForProcessWindow(m_tarnix.Pid(), "#32770", main);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(GetWindow(browser, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(e2e::IsAbove(browser, main));

    // The browser moved off the button, a second real click on it reaches the main window.
    RECT place{};
    ASSERT_TRUE(GetWindowRect(main, &place));
    SetWindowPos(browser, nullptr, place.left, place.bottom + 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::TopLevelWindowAt(run) == main; }));
    ASSERT_TRUE(e2e::ClickAt(run));
    auto browsers = [&] {
        size_t n = 0;
        for (HWND window : e2e::ProcessWindows(m_tarnix.Pid()))
            n += window != main && e2e::ClassName(window) == "#32770";
        return n;
    };
    EXPECT_FALSE(e2e::WaitUntil([&] { return browsers() > 1; }, std::chrono::seconds(2))) << "a second browser opened";

    ASSERT_TRUE(e2e::ClickDialogButton(browser, IDCANCEL));
    ASSERT_TRUE(e2e::WaitUntil([&] { return browsers() == 0; }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
}

// regression: a click on Clear made while the console waited on `pause` was kept in the
// queue and emptied the output once the console had closed.
TEST_F(RunTest, ClickOnClearWhileTheConsoleWaitsIsDiscarded) {
    const std::string folder = m_base + "\\work";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, kProbeCommands));
    ChooseFolder(folder);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FindCommandInterpreter(m_tarnix.Pid()) != 0; }));
    // A real click, where the button shows (the window stays above the console).
    HWND clear = m_tarnix.Control(IDC_CLEAR);
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowFromPoint(e2e::CentreOf(clear)) == clear; }));
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(clear)));

    const e2e::PauseAnswer answer = m_tarnix.AnswerPause();
    ASSERT_TRUE(answer) << answer.failure << "\n" << answer.screen;
    ASSERT_TRUE(SyncAfterRun(m_tarnix));
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\out.txt"), "hi\r\n");
    // A click made now queues behind the first: once it is taken, so was the first, or it
    // was dropped.
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(m_tarnix.Control(IDC_UNIX_SLASHES))));
    ASSERT_TRUE(e2e::WaitUntil([&] { return m_tarnix.Check(IDC_UNIX_SLASHES) == 1; }));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), kProbeCommands);
}

// A window of the test's own in one flat colour over `area`, above every other: once it goes,
// what it covered shows its old pixels until the window under it is painted again.
class Cover {
public:
    explicit Cover(const RECT& area) {
        WNDCLASSW kind{};
        kind.lpfnWndProc = DefWindowProcW;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        kind.lpszClassName = L"TarnixTestCover";
        RegisterClassW(&kind);  // fails harmlessly when an earlier test registered it
        m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kind.lpszClassName, L"",
                                   WS_POPUP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                                   nullptr, nullptr, kind.hInstance, nullptr);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
        UpdateWindow(m_window);
    }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    ~Cover() {
        DestroyWindow(m_window);
        Pump();
    }
    bool Exists() const { return m_window != nullptr; }
    // Serves the cover's messages (its painting), which run on the test's thread.
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

private:
    HWND m_window;
};

// The screen's pixels of `area` once two captures in a row are the same.
std::vector<char> SettledPixels(const RECT& area) {
    std::vector<char> last = e2e::ScreenPixels(area), next;
    e2e::WaitUntil([&] {
        Sleep(100);
        next = e2e::ScreenPixels(area);
        const bool same = !next.empty() && next == last;
        last = std::move(next);
        return same;
    });
    return last;
}

// regression: while the interpreter ran, the window's thread waited for it and served nothing:
// the window neither answered nor painted (Windows shows it as not responding), and a drop made
// meanwhile was listed once the console closed.
TEST_F(RunTest, WindowAnswersPaintsAndRefusesDropsWhileTheConsoleWaits) {
    const std::string folder = m_base + "\\work";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, kProbeCommands));
    const HWND main = m_tarnix.MainWindow();
    EXPECT_TRUE(AcceptsDrops(main));
    ChooseFolder(folder);
    // The commands have run: the console waits on `pause`.
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::PathExists(folder + "\\out.txt"); }));
    ASSERT_NE(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);

    // It answers, every time.
    long long slowest = 0;
    for (int i = 0; i < 20; ++i, Sleep(20)) {
        const auto start = std::chrono::steady_clock::now();
        DWORD_PTR result = 0;
        ASSERT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result), 0)
            << "the window did not answer while the console waited";
        slowest = std::max<long long>(
            slowest,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("the window answered 20 messages while the console waited, the slowest in %lld ms\n", slowest);

    // It paints what is made invalid, and what another window uncovers.
    ASSERT_TRUE(InvalidateRect(main, nullptr, TRUE));
    EXPECT_TRUE(e2e::WaitUntil([&] { return !GetUpdateRect(main, nullptr, FALSE); })) << "not painted";
    RECT area{};
    ASSERT_TRUE(GetWindowRect(main, &area));
    const std::vector<char> before = SettledPixels(area);
    ASSERT_FALSE(before.empty());
    {
        const Cover cover(area);
        ASSERT_TRUE(cover.Exists());
        ASSERT_TRUE(e2e::WaitUntil([&] {
            Cover::Pump();
            return e2e::ScreenPixels(area) != before;
        })) << "the cover did not show";
    }
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ScreenPixels(area) == before; })) << "not painted once uncovered";
    EXPECT_TRUE(e2e::SaveScreenshot(main, e2e::ArtifactPath("window-while-the-console-waits.bmp")));

    // It takes no drops, and one delivered anyway is not listed, now or later.
    EXPECT_FALSE(AcceptsDrops(main));
    ASSERT_TRUE(m_tarnix.PostDropFiles({"C:\\dropped while running.txt"}));
    ASSERT_TRUE(m_tarnix.Sync()) << "the window did not read its messages while the console waited";
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), kProbeCommands);

    const e2e::PauseAnswer answer = m_tarnix.AnswerPause();
    ASSERT_TRUE(answer) << answer.failure << "\n" << answer.screen;
    ASSERT_TRUE(SyncAfterRun(m_tarnix));
    EXPECT_FALSE(e2e::PathExists(folder + "\\tarnixtemp.bat"));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), kProbeCommands);
    // A drop now is taken, and alone.
    ASSERT_TRUE(m_tarnix.DropFiles({"C:\\after.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), kProbeCommands + "C:\\after.txt\r\n");
}

TEST_F(RunTest, ScriptThatCannotBeCreatedRunsNothingSilently) {
    // A folder already named like the script: the script file cannot be created there.
    const std::string folder = m_base + "\\blocked";
    ASSERT_TRUE(e2e::MakeFolders(folder + "\\tarnixtemp.bat"));
    const std::string output = "echo ran> " + m_base + "\\ran.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));

    ChooseFolder(folder);
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_TRUE(m_tarnix.OwnedWindows().empty()) << "expected no message";
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    EXPECT_FALSE(e2e::PathExists(m_base + "\\ran.txt"));
    EXPECT_EQ(e2e::ListFolder(folder), std::vector<std::string>{"tarnixtemp.bat"});
}

// A real full disk: run-under-wine.sh maps a 64 KiB tmpfs as drive T: (TARNIX_E2E_TMPFS_DRIVE).
TEST_F(RunTest, ScriptThatCannotBeWrittenWholeRunsNothing) {
    if (const auto missing = e2e::MissingSmallDrive()) GTEST_SKIP() << *missing;
    const std::string folder = "T:\\full";
    ASSERT_TRUE(e2e::MakeFolders(folder));
    ASSERT_TRUE(e2e::FillDrive("T:\\filler"));
    struct Unfill {
        ~Unfill() { DeleteFileA("T:\\filler"); }
    } unfill;
    const std::string output = "echo ran> " + m_base + "\\ran.txt\r\n";
    ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, output));

    ChooseFolder(folder);
    HWND box = m_tarnix.WaitForOwnedWindow("File write failure");
    ASSERT_NE(box, nullptr) << "no message box captioned \"File write failure\"";
    EXPECT_EQ(e2e::MessageBoxText(box), "Unable to write " + folder + "\\tarnixtemp.bat");
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    ASSERT_TRUE(e2e::ClickDialogButton(box, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(m_tarnix.Sync());

    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    EXPECT_TRUE(e2e::ListFolder(folder).empty());
    EXPECT_FALSE(e2e::PathExists(m_base + "\\ran.txt"));
}

// regression: the interpreter ran without /D, so AutoRun commands from the registry (a cd to
// the profile) ran first, and a second interpreter deleted "tarnixtemp.bat" relative to
// wherever that left it. /V:OFF keeps a registry default of delayed expansion from reading a
// ! in a name. Wine's cmd.exe ignores AutoRun, so the interpreter is a recorder
// here (recorder/Recorder.cpp) that writes down how it was started and runs nothing.
TEST_F(RunTest, InterpreterStartsOnceWithoutAutoRunAndTheProgramDeletesTheScript) {
    const std::string recorder = m_base + "\\rec\\cmd.exe";
    ASSERT_TRUE(e2e::MakeFolders(m_base + "\\rec"));
    ASSERT_TRUE(CopyFileA((e2e::FolderOfThisProgram() + "e2e_recorder.exe").c_str(), recorder.c_str(), FALSE));
    e2e::TarnixProcess tarnix;
    e2e::StartOptions withRecorder;
    withRecorder.environment = {{"COMSPEC", recorder}};
    ASSERT_TRUE(tarnix.Start(e2e::TarnixExe(), withRecorder));
    ASSERT_TRUE(tarnix.SetText(IDC_OUTPUT, kProbeCommands));
    const std::string folder = m_base + "\\work";
    ASSERT_TRUE(e2e::MakeFolders(folder));

    ASSERT_TRUE(tarnix.Click(IDC_RUN));
    HWND browser = e2e::WaitForProcessWindow(tarnix.Pid(), "#32770", tarnix.MainWindow());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(e2e::SelectFolderInBrowser(tarnix.Process(), browser, folder));
    ASSERT_TRUE(e2e::ClickDialogButton(browser, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(browser); }));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::PathExists(m_base + "\\rec\\cmd.txt"); }));
    ASSERT_TRUE(SyncAfterRun(tarnix));

    EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\rec\\cmd.txt"), "/D\t/V:OFF\t/c\ttarnixtemp.bat\n");
    EXPECT_TRUE(e2e::ListFolder(folder).empty()) << "the script must be gone";
}

// The network form of the script through the real cmd.exe. Wine finds \\server\share in
// the prefix's dosdevices\unc folder; the test makes \\tarnix-srv\share there for its own
// time only (with that folder present, Wine's "cd \\" would enter it). Wine's cmd.exe, unlike
// Windows', would also accept a plain "cd" into the share, so what these show is that pushd
// enters it and that the guard stops a script whose folder cannot be entered.
class NetworkScriptTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        char prefix[MAX_PATH];
        const DWORD n = GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
        ASSERT_TRUE(n > 0 && n < MAX_PATH) << "WINEPREFIX is not set";
        m_unc = e2e::WindowsPath(prefix) + "\\dosdevices\\unc";
        ASSERT_TRUE(e2e::MakeFolders(m_unc + "\\tarnix-srv\\share"));
    }
    void TearDown() override {
        if (!m_unc.empty()) e2e::RemoveTree(m_unc);
    }

    // Runs the script's bytes as the program runs a network folder's script: the path in
    // TARNIX_SCRIPT, cmd.exe /D /c in a console of its own, started in the test's folder.
    // Answers its `pause` and returns the console's text.
    std::string RunScript(const std::string& path, const std::string& bytes) {
        EXPECT_TRUE(e2e::WriteFileBytes(path, bytes)) << path;
        SetEnvironmentVariableA("TARNIX_SCRIPT", path.c_str());
        // The interpreter itself expands the variable, as it does for the program.
        std::string line = "cmd.exe /D /c \"\"%TARNIX_SCRIPT%\"\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, m_base.c_str(),
                            &si, &pi)) {
            ADD_FAILURE() << "cmd.exe did not start";
            return {};
        }
        const e2e::PauseAnswer answer = e2e::AnswerPause(GetCurrentProcessId());
        EXPECT_TRUE(answer) << answer.failure << "\n" << answer.screen;
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return answer.screen;
    }

    std::string m_unc;  // the prefix's folder of network shares
};

TEST_F(NetworkScriptTest, PushdEntersTheShareAndTheCommandsRunThere) {
    const std::string share = "\\\\tarnix-srv\\share";
    ASSERT_TRUE(e2e::PathExists(share)) << "run-under-wine.sh maps " << share;
    const std::string folder = share + "\\" + testing::UnitTest::GetInstance()->current_test_info()->name();
    e2e::RemoveTree(folder);
    ASSERT_TRUE(e2e::MakeFolders(folder));
    const std::string script = CmdScriptPath(folder, kScriptName);
    const std::string screen = RunScript(script, WithCrLf(CmdScriptText(folder, kProbeCommands)));
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\out.txt"), "hi\r\n") << screen;
    EXPECT_FALSE(e2e::PathExists(m_base + "\\out.txt"));
}

TEST_F(NetworkScriptTest, ScriptForAShareThatCannotBeEnteredRunsNoneOfItsCommands) {
    // The script lies in a local folder: its own network folder does not exist.
    const std::string output = "echo ran> " + m_base + "\\ran.txt\r\necho ran> ran2.txt\r\n";
    const std::string bytes = WithCrLf(CmdScriptText("\\\\tarnix-srv\\missing\\dir", output));
    const std::string screen = RunScript(m_base + "\\tarnixtemp.bat", bytes);
    EXPECT_NE(screen.find("The folder cannot be entered, so none of the commands were run."), std::string::npos)
        << screen;
    EXPECT_FALSE(e2e::PathExists(m_base + "\\ran.txt"));
    EXPECT_FALSE(e2e::PathExists(m_base + "\\ran2.txt"));
}

// Names from a wide drop, as Windows' shell hands them over, in a template that creates one
// file per name: the interpreter reads the script in the OEM code page (437 here), where
// these letters have other byte values than in the program's code page 1252.
TEST_F(RunTest, AccentedNamesCreateFilesOfExactlyThoseNames) {
    const std::vector<std::wstring> names = {L"C:\\src\\caf\u00E9.txt", L"C:\\src\\na\u00EFve \u00C4\u00DF.txt",
                                             L"C:\\src\\\u00F1o\u00F1o.txt"};
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "echo made> \"%n%e\"\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFilesWide(names));
    const std::string folder = m_base + "\\made";
    ASSERT_TRUE(e2e::MakeFolders(folder));

    RunIn(folder, folder + "\\tarnixtemp.bat");
    // Byte for byte in the program's code page (1252), as the program's own output names them.
    EXPECT_EQ(e2e::ListFolder(folder),
              (std::vector<std::string>{"caf\xE9.txt", "na\xEFve \xC4\xDF.txt", "\xF1o\xF1o.txt"}));
}

// regression: a character that the interpreter's code page lacks was written as another byte
// (or a look-alike letter), so the command named another file.
TEST_F(RunTest, CharacterTheInterpreterCannotReadRunsNothingAndNamesTheLine) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "echo made> \"%n%e\"\\r\\n"));
    // The euro sign is 0x80 in code page 1252 and has no form in code page 437.
    ASSERT_TRUE(m_tarnix.DropFilesWide({L"C:\\src\\fine.txt", L"C:\\src\\\u20ACuro.txt", L"C:\\src\\\u20ACuro2.txt"}));
    const std::string folder = m_base + "\\refused";
    ASSERT_TRUE(e2e::MakeFolders(folder));

    ChooseFolder(folder);
    HWND box = m_tarnix.WaitForOwnedWindow("File write failure");
    ASSERT_NE(box, nullptr) << "no message box captioned \"File write failure\"";
    EXPECT_EQ(e2e::MessageBoxText(box), "Unable to write " + folder +
                                            "\\tarnixtemp.bat: the command interpreter cannot read every character of "
                                            "this line, so nothing was run:\n\necho made> \"\x80uro.txt\"");
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    ASSERT_TRUE(e2e::ClickDialogButton(box, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    EXPECT_TRUE(e2e::ListFolder(folder).empty()) << "nothing may be written";
}

// Names in scripts the interpreter's code page (437 here) cannot hold, from a wide drop: the
// program runs nothing, writes nothing, and names the line with every character intact.
struct UnreadableCase {
    const char* label;
    std::wstring name;  // dropped after a name that fits
    std::wstring line;  // the line the message names
};

void PrintTo(const UnreadableCase& row, std::ostream* out) { *out << row.label; }

const UnreadableCase kUnreadable[] = {
    {"Greek", L"C:\\src\\\u03b1\u03c1\u03c7\u03b5\u03af\u03bf.txt",
     L"echo made> \"\u03b1\u03c1\u03c7\u03b5\u03af\u03bf.txt\""},
    {"Cyrillic", L"C:\\src\\\u0444\u0430\u0439\u043b.txt", L"echo made> \"\u0444\u0430\u0439\u043b.txt\""},
    {"Chinese", L"C:\\src\\\u7167\u7247.jpg", L"echo made> \"\u7167\u7247.jpg\""},
    {"Emoji", L"C:\\src\\\U0001F600.png", L"echo made> \"\U0001F600.png\""},
};

class UnreadableNameTest : public RunTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableNameTest, RunsNothingAndNamesTheLineWhole) {
    const UnreadableCase& row = GetParam();
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "echo made> \"%n%e\"\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFilesWide({L"C:\\src\\caf\u00E9.txt", row.name}));
    const std::string folder = m_base + "\\refused";
    ASSERT_TRUE(e2e::MakeFolders(folder));

    ChooseFolder(folder);
    HWND box = m_tarnix.WaitForOwnedWindow("File write failure");
    ASSERT_NE(box, nullptr) << "no message box captioned \"File write failure\"";
    const std::wstring folderWide(folder.begin(), folder.end());
    EXPECT_EQ(e2e::MessageBoxTextWide(box),
              L"Unable to write " + folderWide +
                  L"\\tarnixtemp.bat: the command interpreter cannot read every character of "
                  L"this line, so nothing was run:\n\n" +
                  row.line);
    ASSERT_TRUE(e2e::ClickDialogButton(box, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::FindCommandInterpreter(m_tarnix.Pid()), 0u);
    EXPECT_TRUE(e2e::ListFolder(folder).empty()) << "nothing may be written";
}

INSTANTIATE_TEST_SUITE_P(Run, UnreadableNameTest, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.label);
                         });

// Text in the program's code page (1252 here) as UTF-8, as the recorder writes what it got.
std::string InUtf8(const std::string& ansi) {
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    std::string utf8(wide.size() * 4, '\0');
    utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                        &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// A path as the template language writes it: each backslash doubled.
std::string InTemplate(const std::string& path) {
    std::string text;
    for (char c : path) text += c == '\\' ? "\\\\" : std::string(1, c);
    return text;
}

// The whole name quoted for the interpreter, %[cmd:...]: cmd.exe expands %...% even inside
// double quotes, so there every % is doubled. Each command (copy, del, echo, cd, and a program
// that splits its command line the usual Windows way) reaches the file of exactly the dropped
// name, in a folder whose name is hostile too; a decoy named as the unprotected name would
// expand ("aWindows_NTb.txt") survives.
TEST_F(RunTest, QuotedNamesReachExactlyTheirFiles) {
    const std::string folder = m_base + "\\50% a&b!^(x)";
    const std::vector<std::string> names = {"a%OS%b.txt", "100%.txt",     "wow!.txt",    "a^b&c(d).txt", "it's.txt",
                                            "-rf.txt",    "x%1%~dp0.txt", "two  spaces", "caf\xE9.txt"};
    ASSERT_TRUE(e2e::MakeFolders(folder));
    ASSERT_TRUE(e2e::MakeFolders(m_base + "\\copies"));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\aWindows_NTb.txt", "decoy"));
    std::vector<std::string> dropped;
    for (const std::string& name : names) {
        ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\" + name, name));
        dropped.push_back(folder + "\\" + name);
    }
    // Prints its argv (as CommandLineToArgvW splits it) to argv.txt beside it.
    const std::string argv = m_base + "\\argv.exe";
    ASSERT_TRUE(CopyFileA((e2e::FolderOfThisProgram() + "e2e_recorder.exe").c_str(), argv.c_str(), FALSE));
    const std::string work = m_base + "\\work";
    ASSERT_TRUE(e2e::MakeFolders(work));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "copy %[cmd:f] \"" + InTemplate(m_base + "\\copies") +
                                                 "\"\\r\\n"
                                                 "del %[cmd:f]\\r\\n"
                                                 "echo %[cmd:f]>> \"" +
                                                 InTemplate(work + "\\echoes.txt") +
                                                 "\"\\r\\n"
                                                 "\"" +
                                                 InTemplate(argv) +
                                                 "\" %[cmd:f] %[cmd:p] %[cmd:n]\\r\\n"
                                                 "cd %[cmd:dp]\\r\\n"
                                                 "echo %[cmd:n]>> here.txt\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles(dropped));

    RunIn(work, work + "\\tarnixtemp.bat");
    std::string echoes, here, argvLines;
    for (const std::string& name : names) {
        // A name part that would begin with '-' comes with the current folder in front: never an option.
        const std::string base = name.substr(0, name.rfind('.'));
        const std::string stem = base[0] == '-' ? ".\\" + base : base;
        EXPECT_EQ(e2e::ReadFileBytes(m_base + "\\copies\\" + name), name);
        EXPECT_FALSE(e2e::PathExists(folder + "\\" + name)) << name;
        echoes += "\"" + folder + "\\" + name + "\"\r\n";
        here += "\"" + stem + "\"\r\n";
        argvLines += InUtf8(folder + "\\" + name + "\t" + folder.substr(2) + "\\\t" + stem + "\n");
    }
    EXPECT_EQ(e2e::ReadFileBytes(work + "\\echoes.txt"), InOemCodePage(echoes)) << m_screen;
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\here.txt"), InOemCodePage(here));
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ReadFileBytes(m_base + "\\argv.txt") == argvLines; }))
        << e2e::ReadFileBytes(m_base + "\\argv.txt").value_or("(no argv.txt)");
    EXPECT_EQ(e2e::ReadFileBytes(folder + "\\aWindows_NTb.txt"), "decoy");
}

}  // namespace
