// Tarnix end to end: drops from outside, the list they build across drops and Clear, and the
// clipboard copy. Registered twice: e2e_drop in code page 1252 and e2e_drop_cp932 in code
// page 932 (Japanese); rows that need one code page skip in the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

// A full name far beyond the old 260-byte limit, in parts; every part stays under 256 bytes,
// as in a real file system.
const std::string kLongDir = "\\" + std::string(200, 'd') + "\\";
const std::string kLongName = std::string(200, 'n');
const std::string kLongFull = "C:" + kLongDir + kLongName + ".txt";
const std::wstring kLongFullWide(kLongFull.begin(), kLongFull.end());

class DropTest : public e2e::TarnixTest {
protected:
    // Ticks "UNIX Slashes" with a click, as the user would.
    void TickUnixSlashes() {
        ASSERT_TRUE(m_tarnix.Click(IDC_UNIX_SLASHES));
        ASSERT_TRUE(m_tarnix.Sync());
        ASSERT_EQ(m_tarnix.Check(IDC_UNIX_SLASHES), 1);
    }

    // Types `text` at the end of the output box; "\n" in it is the Enter key.
    void TypeAtEndOfOutput(const std::string& text) {
        const DWORD end = static_cast<DWORD>(m_tarnix.Text(IDC_OUTPUT).value_or("").size());
        ASSERT_TRUE(m_tarnix.Select(IDC_OUTPUT, end, end));
        for (char c : text) {
            const bool posted =
                c == '\n' ? m_tarnix.PostKey(IDC_OUTPUT, VK_RETURN) : e2e::PostChars(m_tarnix.Control(IDC_OUTPUT), {c});
            ASSERT_TRUE(posted);
        }
        // Typing sets the output box's modify flag, which Sync's default marker uses.
        ASSERT_TRUE(m_tarnix.Sync(IDC_FORMAT));
    }

    // Drops `names` and checks that the output box and the clipboard both hold `expected`.
    void DropAndExpect(const std::vector<std::string>& names, const std::string& expected) {
        ASSERT_TRUE(m_tarnix.DropFiles(names));
        EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
        EXPECT_EQ(e2e::ReadClipboardText(), expected);
    }
};

// One drop on a freshly started program.
struct DropCase {
    const char* name;
    const char* format;  // typed into the template box; nullptr keeps `%f\r\n`
    bool unixSlashes;
    std::vector<std::string> names;  // ANSI names (fWide FALSE) ...
    std::vector<std::wstring> wide;  // ... or, when not empty, UTF-16 names (fWide TRUE)
    std::string expected;            // output box and clipboard afterwards
    UINT codePage = 0;               // the ANSI code page the row needs; 0: any
};

void PrintTo(const DropCase& row, std::ostream* os) { *os << row.name; }

const DropCase kDropCases[] = {
    {"SeveralFilesInTheDropsOrderDuplicatesKept",
     nullptr,
     false,
     {"C:\\z.txt", "C:\\a.txt", "D:\\m\\a.txt", "C:\\z.txt"},
     {},
     "C:\\z.txt\r\nC:\\a.txt\r\nD:\\m\\a.txt\r\nC:\\z.txt\r\n"},
    {"UnixSlashesInFullNameAndDirectory", "%f|%p|%d|%n%e", true, {"C:\\a\\b.txt"}, {}, "C:/a/b.txt|/a/|C:|b.txt"},
    {"FolderIsListedLikeAFile",
     "%f|%d|%p|%n|%e\\r\\n",
     false,
     {"C:\\windows\\system32"},
     {},
     "C:\\windows\\system32|C:|\\windows\\|system32|\r\n"},
    // regression: names were once fetched into 260 bytes and arrived cut.
    {"NameLongerThan259BytesArrivesWhole",
     "%f|%d|%p|%n|%e\\r\\n",
     false,
     {kLongFull},
     {},
     kLongFull + "|C:|" + kLongDir + "|" + kLongName + "|.txt\r\n"},
    {"WideNameLongerThan259BytesArrivesWhole", "%f\\r\\n", false, {}, {kLongFullWide}, kLongFull + "\r\n"},
    // The box holds every character of a wide drop (unicode_test.cpp reads it as UTF-16); read
    // in the ANSI code page, and on the clipboard's plain text, one the page lacks is '?'.
    {"WideNamesInCodePage1252",
     nullptr,
     false,
     {},
     {L"C:\\caf\u00e9.txt", L"C:\\x\u4e00y.txt"},
     "C:\\caf\xE9.txt\r\nC:\\x?y.txt\r\n",
     1252},
    // Shift-JIS 0x95 0x5C and 0x83 0x5C: double-byte characters whose trail byte is '\'.
    {"Cp932TrailByte5CKeptWithUnixSlashes",
     "%f|%d|%p|%n|%e\\r\\n",
     true,
     {"C:\\\x95\x5C\\\x83\x5C.txt"},
     {},
     "C:/\x95\x5C/\x83\x5C.txt|C:|/\x95\x5C/|\x83\x5C|.txt\r\n",
     932},
    {"Cp932WideTrailByte5CKeptWithUnixSlashes",
     "%f|%p|%n\\r\\n",
     true,
     {},
     {L"C:\\\u8868\\\u30BD.txt"},
     "C:/\x95\x5C/\x83\x5C.txt|/\x95\x5C/|\x83\x5C\r\n",
     932},
    {"Cp932TrailByte5CIsNoSeparator",
     "%d|%p|%n|%e\\r\\n",
     false,
     {"C:\\\x95\x5C\\\x83\x5C.txt"},
     {},
     "C:|\\\x95\x5C\\|\x83\x5C|.txt\r\n",
     932},
};

class DropCaseTest : public DropTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DropCaseTest, ExpandsIntoOutputAndClipboard) {
    const DropCase& row = GetParam();
    if (row.codePage != 0 && GetACP() != row.codePage)
        GTEST_SKIP() << "needs code page " << row.codePage << ", running in " << GetACP();
    if (row.format != nullptr) {
        ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, row.format));
    }
    if (row.unixSlashes) {
        ASSERT_NO_FATAL_FAILURE(TickUnixSlashes());
    }
    ASSERT_TRUE(row.wide.empty() ? m_tarnix.DropFiles(row.names) : m_tarnix.DropFilesWide(row.wide));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), row.expected);
    EXPECT_EQ(e2e::ReadClipboardText(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Drop, DropCaseTest, testing::ValuesIn(kDropCases),
                         [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(DropTest, CountRunsOnAcrossDropsAndRestartsAfterClear) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%2c %n\\r\\n"));
    // The clipboard holds the whole output after every drop, earlier drops included.
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\a.txt", "C:\\b.txt"}, "01 a\r\n02 b\r\n"));
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\c.txt"}, "01 a\r\n02 b\r\n03 c\r\n"));
    ASSERT_TRUE(m_tarnix.Click(IDC_CLEAR));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "");
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\d.txt"}, "01 d\r\n"));
}

TEST_F(DropTest, ClearKeepsTemplateOptionsAndClipboard) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "<%n>"));
    ASSERT_NO_FATAL_FAILURE(TickUnixSlashes());
    ASSERT_TRUE(m_tarnix.Click(IDC_ALWAYS_ON_TOP));
    ASSERT_TRUE(m_tarnix.Sync());
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\a.txt"}, "<a>"));
    const DWORD clipboard = e2e::ClipboardSequence();

    ASSERT_TRUE(m_tarnix.Click(IDC_CLEAR));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "");
    EXPECT_EQ(m_tarnix.Text(IDC_FORMAT), "<%n>");
    EXPECT_EQ(m_tarnix.Check(IDC_UNIX_SLASHES), 1);
    EXPECT_EQ(m_tarnix.Check(IDC_ALWAYS_ON_TOP), 0);
    EXPECT_FALSE(m_tarnix.IsTopmost());
    EXPECT_EQ(e2e::ClipboardSequence(), clipboard);
    EXPECT_EQ(e2e::ReadClipboardText(), "<a>");
}

TEST_F(DropTest, HandTypedTextStaysAndNewLinesFollowIt) {
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\a.txt"}, "C:\\a.txt\r\n"));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfOutput("-- by hand --\n"));
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\b.txt"}, "C:\\a.txt\r\n-- by hand --\r\nC:\\b.txt\r\n"));
}

TEST_F(DropTest, TemplateChangeBetweenDropsLeavesEarlierLines) {
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\a.txt"}, "C:\\a.txt\r\n"));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "<%n%e>\\r\\n"));
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\b.txt"}, "C:\\a.txt\r\n<b.txt>\r\n"));
}

TEST_F(DropTest, CopyRightAfterStartPutsAnEmptyText) {
    ASSERT_TRUE(e2e::WriteClipboardText("before"));
    const DWORD before = e2e::ClipboardSequence();
    ASSERT_TRUE(m_tarnix.Click(IDC_COPY));
    ASSERT_TRUE(e2e::WaitForClipboardChange(before));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::ReadClipboardText(), "");
}

TEST_F(DropTest, CopyIncludesHandEdits) {
    ASSERT_NO_FATAL_FAILURE(DropAndExpect({"C:\\a.txt"}, "C:\\a.txt\r\n"));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfOutput("edited"));
    const DWORD before = e2e::ClipboardSequence();
    ASSERT_TRUE(m_tarnix.Click(IDC_COPY));
    ASSERT_TRUE(e2e::WaitForClipboardChange(before));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(e2e::ReadClipboardText(), "C:\\a.txt\r\nedited");
}

// A second program (holder/ClipboardHolder.cpp, beside this test program) that holds the
// clipboard open, as a clipboard viewer does for a moment after every change.
class ClipboardHolder {
public:
    ClipboardHolder() {
        const std::string pid = std::to_string(GetCurrentProcessId());
        m_heldName = "TarnixE2eClipboardHeld" + pid;
        m_releaseName = "TarnixE2eClipboardRelease" + pid;
        m_held = CreateEventA(nullptr, TRUE, FALSE, m_heldName.c_str());
        m_release = CreateEventA(nullptr, TRUE, FALSE, m_releaseName.c_str());
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    ~ClipboardHolder() {
        if (m_process != nullptr) {
            Release();
            if (WaitForSingleObject(m_process, 10000) != WAIT_OBJECT_0) TerminateProcess(m_process, 1);
            CloseHandle(m_process);
        }
        CloseHandle(m_held);
        CloseHandle(m_release);
    }

    // Starts the holder and returns once it has the clipboard open; it lets go on its own
    // after `holdMs`, or on Release(). False if it did not start or never got the clipboard.
    bool Hold(DWORD holdMs) {
        char self[MAX_PATH];
        const std::string path(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
        const std::string exe = path.substr(0, path.find_last_of('\\') + 1) + "e2e_clipboard_holder.exe";
        std::string command = "\"" + exe + "\" " + m_heldName + " " + m_releaseName + " " + std::to_string(holdMs);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info)) {
            ADD_FAILURE() << "cannot start " << exe;
            return false;
        }
        CloseHandle(info.hThread);
        m_process = info.hProcess;
        const HANDLE either[] = {m_held, m_process};
        return WaitForMultipleObjects(2, either, FALSE, 15000) == WAIT_OBJECT_0;
    }

    void Release() { SetEvent(m_release); }

    bool IsRunning() const { return WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT; }

    // Waits for the holder to end; true if it ended having held the clipboard.
    bool Ended() const {
        DWORD code = 1;
        return WaitForSingleObject(m_process, 15000) == WAIT_OBJECT_0 && GetExitCodeProcess(m_process, &code) &&
               code == 0;
    }

private:
    std::string m_heldName, m_releaseName;
    HANDLE m_held = nullptr;
    HANDLE m_release = nullptr;
    HANDLE m_process = nullptr;
};

// A drop while another program holds the clipboard open.
struct HeldCase {
    const char* name;
    DWORD holdMs;  // the holder lets go on its own after this long ...
    bool copied;   // ... and the drop's output is on the clipboard, or it stays as it was
};

void PrintTo(const HeldCase& row, std::ostream* os) { *os << row.name; }

const HeldCase kHeldCases[] = {
    // regression: the copy was skipped when the clipboard was busy at the moment of the drop.
    {"ViewerHolding50msOnlyDelaysTheCopy", 50, true},
    // Longer than the drop itself takes on a busy machine, still within the program's wait.
    {"ViewerHolding150msOnlyDelaysTheCopy", 150, true},
    // The program waits a little, not for ever: the drop returns while the clipboard is
    // still held, and the clipboard keeps what it had.
    {"HolderThatDoesNotLetGoLeavesTheClipboardAsItWas", 60000, false},
};

class HeldClipboardTest : public DropTest, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldClipboardTest, DropCopiesOnceTheClipboardIsFree) {
    const HeldCase& row = GetParam();
    ASSERT_TRUE(e2e::WriteClipboardText("before"));
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Hold(row.holdMs));
    // Sent: returns once the program has handled the drop, copy included.
    ASSERT_TRUE(m_tarnix.DropFiles({"C:\\a.txt"}));
    if (!row.copied) {
        EXPECT_TRUE(holder.IsRunning()) << "the holder let go before the drop returned";
        holder.Release();
    }
    ASSERT_TRUE(holder.Ended());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "C:\\a.txt\r\n");
    EXPECT_EQ(e2e::ReadClipboardText(), row.copied ? "C:\\a.txt\r\n" : "before");
}

INSTANTIATE_TEST_SUITE_P(Drop, HeldClipboardTest, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// The quoted forms and counters in a drop: each name safe for its target, the counter
// stepping down from 100; the same text in the box and on the clipboard.
TEST_F(DropTest, QuotedFormsAndCounters) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%[c:100+-1:3] %[cmd:f] <a href=\"%[url:ne]\">%[html:ne]</a>\\r\\n"));
    DropAndExpect({"C:\\Photos\\Tom & Jerry #1.jpg", "C:\\a%OS%b.txt"},
                  "100 \"C:\\Photos\\Tom & Jerry #1.jpg\" <a href=\"Tom%20%26%20Jerry%20%231.jpg\">"
                  "Tom &amp; Jerry #1.jpg</a>\r\n"
                  "099 \"C:\\a%%OS%%b.txt\" <a href=\"a%25OS%25b.txt\">a%OS%b.txt</a>\r\n");
}

}  // namespace
