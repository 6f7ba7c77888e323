// Tarnix end to end: the window's two options turned on as a user does (the window menu by
// Alt+Space and a real click, the popup of a real right click; OptionsMenu.h), then real
// drops. "Sort each drop by name": each drop in the file manager's natural order (the names
// of the table the layer's own tests use), counted in that order, earlier lines never moving,
// the count right across drops and a Clear. "List files inside dropped folders": a real tree
// made on the Unix side (unix_files/make-unix-files.sh: a link to an ancestor, a folder
// without permissions, read without root's power to override them) listed depth first, each
// folder in natural order; Cancel during a large walk; both options with sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"
#include "tests/framework/NaturalOrderCases.h"

namespace {

using e2e::OptionsMenuOpener;
constexpr char kProgressCaption[] = "Tarnix";  // the program's name

// A UTF-8 name of the shared table in the ANSI code page, as the drop's names are.
std::string Ansi(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                        &wide[0], static_cast<int>(wide.size()))));
    std::string ansi(wide.size() * 2, '\0');
    ansi.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0],
                                                        static_cast<int>(ansi.size()), nullptr, nullptr)));
    return ansi;
}

// Lines "COUNT TEXT" counted from `first`, each ended by CR LF.
std::string Counted(const std::vector<std::string>& texts, int first = 1) {
    std::string lines;
    for (const std::string& text : texts) lines += std::to_string(first++) + " " + text + "\r\n";
    return lines;
}

class OrderFoldersTest : public e2e::TarnixTest {
protected:
    void SetUp() override {
        TarnixTest::SetUp();
        // Real keys go to the foreground window.
        ASSERT_TRUE(e2e::ClickToForeground(m_tarnix));
    }

    // Real files (empty) named `names` in a fresh folder; their full names.
    static std::vector<std::string> MakeFiles(const std::string& folder, const std::vector<std::string>& names) {
        EXPECT_TRUE(e2e::RemoveTree(folder));
        EXPECT_TRUE(e2e::MakeFolders(folder));
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(folder + "\\" + name);
            EXPECT_TRUE(e2e::WriteFileBytes(paths.back(), "")) << paths.back();
        }
        return paths;
    }

    // A real click on Clear; returns once the box is empty.
    bool ClickClear() const {
        return e2e::ClickAt(e2e::CentreOf(m_tarnix.Control(IDC_CLEAR))) && m_tarnix.WaitForText(IDC_OUTPUT, "");
    }
};

// One drop in the drop's order with the option off, then with it on drops in natural order,
// counted in that order, each after the lines before it; after a real click on Clear the count
// starts again.
TEST_F(OrderFoldersTest, SortedDropsCountOnAcrossDropsAndClear) {
    const std::vector<std::string>& ordered = natural_order_cases::OrderedNames();
    std::vector<std::string> names;
    for (const std::string& name : ordered) names.push_back(Ansi(name));
    std::vector<std::string> one = MakeFiles("C:\\order\\one", names);
    // A folder and a file of the same stem: "a" is a folder, "a.txt" a file.
    ASSERT_TRUE(DeleteFileA("C:\\order\\one\\a") && e2e::MakeFolders("C:\\order\\one\\a"));
    const std::vector<std::string> two = MakeFiles(
        "C:\\order\\two", {"img10.txt", "img2.txt", "b10.txt", "B9.txt", "a1.txt", "x10.txt", "x09.txt", "x9.txt"});
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %n%e\\r\\n"));

    // Off: as dropped.
    ASSERT_TRUE(m_tarnix.DropFiles({two[0], two[1]}));
    std::string expected = Counted({"img10.txt", "img2.txt"});
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);

    ASSERT_TRUE(e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_SORT_EACH_DROP, true, OptionsMenuOpener::WindowMenuByKeys));
    // Scrambled: every 7th of the 20 names in turn.
    std::vector<std::string> scrambled;
    for (size_t i = 0; i < one.size(); ++i) scrambled.push_back(one[i * 7 % one.size()]);
    ASSERT_NE(scrambled, one);
    ASSERT_TRUE(m_tarnix.DropFiles(scrambled));
    expected += Counted(names, 3);
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);

    // Names that sort before most of the last drop's come after it all the same.
    ASSERT_TRUE(m_tarnix.DropFiles({two[2], two[3], two[4]}));
    expected += Counted({"a1.txt", "B9.txt", "b10.txt"}, 3 + static_cast<int>(names.size()));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);

    ASSERT_TRUE(ClickClear());
    ASSERT_TRUE(m_tarnix.DropFiles({two[5], two[6], two[7]}));
    // x09 and x9 are the same number: Windows puts the leading zero first, Wine keeps the
    // drop's order, which is that too.
    expected = Counted({"x09.txt", "x9.txt", "x10.txt"});
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// Whole paths are compared folder by folder, names the order cannot tell apart keep their
// drop order: the shared table's rows, each a drop of its own after a Clear. The names are
// only sorted, never looked at (the template asks nothing of the files): most of them do not
// exist, and some could not (C:\s and C:\S are one folder).
TEST_F(OrderFoldersTest, WholePathsFolderByFolder) {
    ASSERT_TRUE(e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_SORT_EACH_DROP, true, OptionsMenuOpener::RightClickButton));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %f\\r\\n"));
    for (const natural_order_cases::PathRow& row : natural_order_cases::WindowsPaths()) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(m_tarnix.Click(IDC_CLEAR));
        ASSERT_TRUE(m_tarnix.Sync());
        ASSERT_TRUE(m_tarnix.DropFiles(row.dropped));
        EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), Counted(row.sorted));
    }
}

// A dropped folder gives the files below it, depth first, each folder in natural order: a
// subfolder's files where the subfolder sorts, nothing for an empty folder, a link to an
// ancestor listed as itself and not entered, hidden files listed; a folder that cannot be read
// is named after the drop, the rest listed. %[r] is relative to the dropped folder.
TEST_F(OrderFoldersTest, FolderListedDepthFirstInNaturalOrder) {
    const std::string unix = e2e::UnixFilesFolder();
    ASSERT_FALSE(unix.empty()) << "no TARNIX_E2E_FILES: run-under-wine.sh makes them (TARNIX_E2E_FILES_SCRIPT)";
    const std::string tree = unix + "\\tree";
    ASSERT_TRUE(SetFileAttributesA((tree + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(GetFileAttributesA((tree + "\\hidden.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    // Wine shows a Unix link to a folder as a reparse point.
    const DWORD link = GetFileAttributesA((tree + "\\sub\\back").c_str());
    ASSERT_TRUE(link != INVALID_FILE_ATTRIBUTES && (link & FILE_ATTRIBUTE_REPARSE_POINT)) << link;
    const char* noDac = std::getenv("TARNIX_E2E_NO_DAC_ERROR");
    ASSERT_TRUE(e2e::ListFolder(tree + "\\locked").empty())
        << "a mode-000 folder was listed: " << (noDac ? noDac : "run as root?");

    ASSERT_TRUE(
        e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_LIST_FOLDER_FILES, true, OptionsMenuOpener::RightClickBackground));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %[r]\\r\\n"));
    const std::optional<std::string> message = m_tarnix.DropFilesReadingMessage({tree});
    ASSERT_TRUE(message) << "no message naming the folder that cannot be read";
    const std::string named =
        "These folders could not be read, whole or in part; the rest was listed.\n\n" + tree + "\\locked";
    EXPECT_EQ(message->substr(0, named.size()), named) << *message;
    EXPECT_EQ(message->find('\n', named.size()), std::string::npos) << "more than the one folder: " << *message;
    const std::string expected =
        Counted({".dotfile", "a2.txt", "A3.txt", "a10.txt", "b.txt", "hidden.txt", "img\\2.png", "img\\10.png",
                 "img b.txt", "img.txt", "sub\\back", "sub\\deeper\\z.txt", "sub\\y.txt"});
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// A real click on Cancel while a tree of 20,000 files in 10,100 folders is walked adds nothing; the next drop
// counts on from before.
TEST_F(OrderFoldersTest, CancelDuringALargeWalkAddsNothing) {
    const std::string unix = e2e::UnixFilesFolder();
    ASSERT_FALSE(unix.empty()) << "no TARNIX_E2E_FILES";
    const std::vector<std::string> files = MakeFiles("C:\\order\\cancel", {"first.txt", "after.txt"});
    ASSERT_TRUE(
        e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_LIST_FOLDER_FILES, true, OptionsMenuOpener::WindowMenuByKeys));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %f\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({files[0]}));
    const std::string before = Counted({files[0]});

    ASSERT_TRUE(m_tarnix.PostDropFiles({unix + "\\big"}));
    const HWND progress = m_tarnix.WaitForOwnedWindow(kProgressCaption);
    ASSERT_NE(progress, nullptr) << "no progress window";
    // The walk's counts on a line of their own under the heading, wide enough to be read whole.
    EXPECT_EQ(e2e::GetText(GetDlgItem(progress, 100)).value_or(""), "Listing the dropped folders:");
    const std::string counts = e2e::GetText(GetDlgItem(progress, 101)).value_or("");
    EXPECT_NE(counts.find(" folders and "), std::string::npos) << counts;
    EXPECT_NE(counts.find(" files found so far"), std::string::npos) << counts;
    const HWND cancel = GetDlgItem(progress, IDCANCEL);
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowFromPoint(e2e::CentreOf(cancel)) == cancel; }));
    ASSERT_TRUE(e2e::ClickAt(e2e::CentreOf(cancel)));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(progress); }));
    ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(m_tarnix.Control(IDC_CLEAR)) != FALSE; }));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), before);
    EXPECT_EQ(e2e::ReadClipboardText(), before);

    ASSERT_TRUE(m_tarnix.DropFiles({files[1]}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), before + Counted({files[1]}, 2));
}

// Both options and sizes together, and each alone, on one scrambled drop of files and folders:
// sorted, the folders' files where the folders sort; listed in the drop's order; or folders
// given whole, with their total size.
struct Options {
    const char* label;
    bool sort, folders;
    std::vector<std::string> lines;  // "SIZE RELATIVE", counted from 1
};

void PrintTo(const Options& row, std::ostream* out) { *out << row.label; }

class BothOptionsTest : public OrderFoldersTest, public testing::WithParamInterface<Options> {};

TEST_P(BothOptionsTest, SizesInTheOrderTheOptionsGive) {
    const std::string folder = "C:\\order\\both";
    ASSERT_TRUE(e2e::RemoveTree(folder));
    ASSERT_TRUE(e2e::MakeFolders(folder + "\\dir"));
    ASSERT_TRUE(e2e::MakeFolders(folder + "\\dir2"));
    for (const std::string name : {"b10.txt", "b9.txt", "dir\\x2.bin", "dir\\x10.bin"}) {
        const std::string stem = name.substr(name.find_first_of("0123456789"));
        ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\" + name, std::string(std::stoul(stem), 'z')));
    }
    ASSERT_TRUE(e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_SORT_EACH_DROP, GetParam().sort,
                                     OptionsMenuOpener::WindowMenuByKeys));
    ASSERT_TRUE(e2e::SetOptionByMenu(m_tarnix, ID_OPTIONS_LIST_FOLDER_FILES, GetParam().folders,
                                     OptionsMenuOpener::RightClickBackground));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %[size] %[r]\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({folder + "\\dir2", folder + "\\b10.txt", folder + "\\dir", folder + "\\b9.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), Counted(GetParam().lines));
}

const Options kOptions[] = {
    {"SortAndFolders", true, true, {"9 b9.txt", "10 b10.txt", "2 dir\\x2.bin", "10 dir\\x10.bin"}},
    {"FoldersOnly", false, true, {"10 b10.txt", "2 dir\\x2.bin", "10 dir\\x10.bin", "9 b9.txt"}},
    {"SortOnly", true, false, {"9 b9.txt", "10 b10.txt", "12 dir", "0 dir2"}},
};

INSTANTIATE_TEST_SUITE_P(OrderFolders, BothOptionsTest, testing::ValuesIn(kOptions),
                         [](const testing::TestParamInfo<Options>& info) { return std::string(info.param.label); });

}  // namespace
