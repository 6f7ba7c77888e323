// Tarnix end to end with names beyond the ANSI code page: wide drops of Greek, Cyrillic,
// Chinese and emoji names reach the box, the clipboard (Unicode and ANSI text) and a saved
// file whole; typed and pasted Unicode text stays as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

// UTF-16 text in the ANSI code page, with no look-alikes: what the clipboard's plain text
// holds for it (a character the page lacks becomes its default character, '?').
std::string InAnsiCodePage(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

const std::wstring kGreek = L"C:\\\u03a6\u03c9\u03c4\u03bf\\\u03b1\u03c1\u03c7\u03b5\u03af\u03bf.txt";
const std::wstring kCyrillic = L"D:\\\u0414\u043e\u043a\\\u0444\u0430\u0439\u043b.\u0434\u043e\u043a";
const std::wstring kChinese = L"C:\\\u6587\u4ef6\\\u7167\u7247.jpg";
const std::wstring kEmoji = L"C:\\\U0001F4F7\\\U0001F600.png";
const std::wstring kAccented = L"C:\\Fotos\\Caf\u00e9.jpg";
// The long-path form, far beyond 260 characters, with a Greek name at its end.
const std::wstring kLongDir = L"\\" + std::wstring(200, L'd') + L"\\" + std::wstring(200, L'e') + L"\\";
const std::wstring kLong = L"\\\\?\\C:" + kLongDir + L"\u03a9\u03bc\u03ad\u03b3\u03b1.txt";

struct WideDropCase {
    const char* label;
    const wchar_t* format;
    bool unixSlashes;
    std::vector<std::wstring> names;
    std::wstring expected;  // the output box and the clipboard's Unicode text afterwards
};

void PrintTo(const WideDropCase& row, std::ostream* os) { *os << row.label; }

const WideDropCase kWideDrops[] = {
    {"Greek",
     L"%f|%d|%p|%n|%e\\r\\n",
     false,
     {kGreek},
     kGreek + L"|C:|\\\u03a6\u03c9\u03c4\u03bf\\|\u03b1\u03c1\u03c7\u03b5\u03af\u03bf|.txt\r\n"},
    {"Cyrillic",
     L"%n%e\\t%p\\r\\n",
     false,
     {kCyrillic},
     L"\u0444\u0430\u0439\u043b.\u0434\u043e\u043a\t\\\u0414\u043e\u043a\\\r\n"},
    {"ChineseWithUnixSlashes",
     L"%f|%p\\r\\n",
     true,
     {kChinese},
     L"C:/\u6587\u4ef6/\u7167\u7247.jpg|/\u6587\u4ef6/\r\n"},
    {"EmojiAndCount", L"%2c %n%e\\r\\n", false, {kEmoji, kAccented}, L"01 \U0001F600.png\r\n02 Caf\u00e9.jpg\r\n"},
    {"LongPathFormArrivesWhole", L"%f|%n\\r\\n", false, {kLong}, kLong + L"|\u03a9\u03bc\u03ad\u03b3\u03b1\r\n"},
};

class WideDropTest : public e2e::TarnixTest, public testing::WithParamInterface<WideDropCase> {};

TEST_P(WideDropTest, ReachesTheBoxAndBothClipboardFormats) {
    const WideDropCase& row = GetParam();
    ASSERT_TRUE(m_tarnix.SetTextWide(IDC_FORMAT, row.format));
    if (row.unixSlashes) {
        ASSERT_TRUE(m_tarnix.Click(IDC_UNIX_SLASHES));
        ASSERT_TRUE(m_tarnix.Sync());
    }
    ASSERT_TRUE(m_tarnix.DropFilesWide(row.names));
    EXPECT_EQ(m_tarnix.TextWide(IDC_OUTPUT), row.expected);
    EXPECT_EQ(e2e::ReadClipboardUnicode(), row.expected);
    EXPECT_EQ(e2e::ReadClipboardText(), InAnsiCodePage(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Unicode, WideDropTest, testing::ValuesIn(kWideDrops),
                         [](const testing::TestParamInfo<WideDropCase>& info) {
                             return std::string(info.param.label);
                         });

class UnicodeTest : public e2e::TarnixTest {};

// The clipboard's plain text is the ANSI code page's own bytes, spelled out here for 1252:
// an accented letter as its byte, a character the page lacks as '?', never a look-alike.
TEST_F(UnicodeTest, ClipboardPlainTextInCodePage1252) {
    if (GetACP() != 1252) GTEST_SKIP() << "needs code page 1252, running in " << GetACP();
    ASSERT_TRUE(m_tarnix.DropFilesWide({kAccented, L"C:\\\u03b1.txt", L"C:\\\u0141\u00f3d\u017a.txt"}));
    EXPECT_EQ(e2e::ReadClipboardText(),
              "C:\\Fotos\\Caf\xE9.jpg\r\nC:\\?.txt\r\nC:\\?\xF3"
              "d?.txt\r\n");
}

// Typed on a Unicode keyboard layout: the characters stay what they are.
TEST_F(UnicodeTest, TypedCharactersStayIntact) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, ""));
    ASSERT_TRUE(e2e::PostCharsWide(m_tarnix.Control(IDC_FORMAT), L"\u03a9mega \U0001F600%n\\r\\n"));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.TextWide(IDC_FORMAT), L"\u03a9mega \U0001F600%n\\r\\n");
    ASSERT_TRUE(m_tarnix.DropFilesWide({kGreek}));
    EXPECT_EQ(m_tarnix.TextWide(IDC_OUTPUT), L"\u03a9mega \U0001F600\u03b1\u03c1\u03c7\u03b5\u03af\u03bf\r\n");
}

// Pasted from outside into the output box: Copy reads it back whole.
TEST_F(UnicodeTest, PastedOutputIsCopiedWhole) {
    ASSERT_TRUE(m_tarnix.SetTextWide(IDC_OUTPUT, L"\u03a9mega"));
    const DWORD before = e2e::ClipboardSequence();
    ASSERT_TRUE(m_tarnix.Click(IDC_COPY));
    ASSERT_TRUE(e2e::WaitForClipboardChange(before));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.TextWide(IDC_OUTPUT), L"\u03a9mega");
    EXPECT_EQ(e2e::ReadClipboardUnicode(), L"\u03a9mega");
}

// The template box counts UTF-16 units, the program UTF-8 bytes: Insert lands at the caret
// behind characters of two, three and four bytes, and the caret ends up after it.
TEST_F(UnicodeTest, InsertLandsAtTheCaretAfterMultiByteCharacters) {
    ASSERT_TRUE(m_tarnix.SetTextWide(IDC_FORMAT, L"\u03a9\u6587\U0001F600|x"));
    ASSERT_TRUE(m_tarnix.Select(IDC_FORMAT, 5, 5));  // after '|'
    ASSERT_TRUE(PostMessageA(m_tarnix.MainWindow(), WM_COMMAND, ID_INSERT_NAME, 0));
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_EQ(m_tarnix.TextWide(IDC_FORMAT), L"\u03a9\u6587\U0001F600|%nx");
    EXPECT_EQ(m_tarnix.Selection(IDC_FORMAT), std::make_pair(DWORD{7}, DWORD{7}));
}

const std::wstring kSaveFolder = L"C:\\tarnix-unicode";
const std::string kBom = "\xEF\xBB\xBF";

// Save writes the code page's bytes when every character fits, else UTF-8 with a BOM.
struct SaveCase {
    const char* label;
    std::vector<std::wstring> names;  // dropped with the default template
    std::wstring fileName;            // typed into the Save As dialog, in kSaveFolder
    std::string bytes;                // the saved file, byte for byte
    UINT codePage = 0;                // the ANSI code page the row needs; 0: any
};

void PrintTo(const SaveCase& row, std::ostream* os) { *os << row.label; }

const SaveCase kSaves[] = {
    {"AllFitCodePage1252", {kAccented}, L"list.txt", "C:\\Fotos\\Caf\xE9.jpg\r\n", 1252},
    // The trail byte 0x5C of both characters stays as it is.
    {"AllFitCodePage932", {L"C:\\\u8868\\\u30bd.txt"}, L"list.txt", "C:\\\x95\x5C\\\x83\x5C.txt\r\n", 932},
    {"OneOutsideIsUtf8WithBom",
     {kAccented, kEmoji},
     L"list.txt",
     kBom + "C:\\Fotos\\Caf\xC3\xA9.jpg\r\nC:\\\xF0\x9F\x93\xB7\\\xF0\x9F\x98\x80.png\r\n"},
    {"GreekInCodePage1252IsUtf8WithBom", {L"C:\\\u03b1.txt"}, L"list.txt", kBom + "C:\\\xCE\xB1.txt\r\n", 1252},
    {"UnicodeFileName", {L"C:\\a.txt"}, L"\u03a9\u03bc\u03ad\u03b3\u03b1 \U0001F600.txt", "C:\\a.txt\r\n"},
};

class UnicodeSaveTest : public e2e::TarnixTest, public testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(RemoveFolder());
        ASSERT_TRUE(CreateDirectoryW(kSaveFolder.c_str(), nullptr));
        e2e::TarnixTest::SetUp();
    }

    static bool RemoveFolder() {
        for (const std::wstring& name : e2e::ListFolderWide(kSaveFolder))
            DeleteFileW((kSaveFolder + L"\\" + name).c_str());
        RemoveDirectoryW(kSaveFolder.c_str());
        return GetFileAttributesW(kSaveFolder.c_str()) == INVALID_FILE_ATTRIBUTES;
    }
};

TEST_P(UnicodeSaveTest, WritesCodePageBytesOrUtf8WithBom) {
    const SaveCase& row = GetParam();
    if (row.codePage != 0 && GetACP() != row.codePage)
        GTEST_SKIP() << "needs code page " << row.codePage << ", running in " << GetACP();
    ASSERT_TRUE(m_tarnix.DropFilesWide(row.names));
    ASSERT_TRUE(m_tarnix.Click(IDC_SAVE));
    HWND dialog = m_tarnix.WaitForOwnedWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(e2e::ChooseFileNameWide(dialog, kSaveFolder + L"\\" + row.fileName));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(dialog); })) << "Save As stayed open";
    ASSERT_TRUE(m_tarnix.Sync());
    EXPECT_TRUE(m_tarnix.OwnedWindows().empty()) << "a message box showed";
    EXPECT_EQ(e2e::ListFolderWide(kSaveFolder), std::vector<std::wstring>{row.fileName});
    EXPECT_EQ(e2e::ReadFileBytes(kSaveFolder + L"\\" + row.fileName), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(Unicode, UnicodeSaveTest, testing::ValuesIn(kSaves),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

}  // namespace
