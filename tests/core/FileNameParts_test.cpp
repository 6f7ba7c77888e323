// Splitting full names into their parts by Windows and by POSIX rules, and the
// UNIX-slash conversion, for ASCII names and for UTF-8 names of every script.
#include "core/FileNameParts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitRow {
    std::string full, drive, dir, name, ext;
};

void ExpectSplits(const SplitRow& row, NameRules rules = NameRules::Windows) {
    SCOPED_TRACE("full name: " + row.full);
    FileNameParts parts;
    parts.m_szFullName = row.full;
    SplitFullName(parts, rules);
    EXPECT_EQ(parts.m_szDrive, row.drive);
    EXPECT_EQ(parts.m_szDir, row.dir);
    EXPECT_EQ(parts.m_szName, row.name);
    EXPECT_EQ(parts.m_szExt, row.ext);
    EXPECT_EQ(parts.m_szFullName, row.full);
}

TEST(SplitFullName, SingleByteNames) {
    const SplitRow rows[] = {
        {R"(C:\a\b.txt)", "C:", R"(\a\)", "b", ".txt"},
        {R"(\\srv\sh\f)", "", R"(\\srv\sh\)", "f", ""},
        {R"(C:\a.b\c)", "C:", R"(\a.b\)", "c", ""},
        {R"(C:\x\.profile)", "C:", R"(\x\)", "", ".profile"},
        {R"(C:\x\name.)", "C:", R"(\x\)", "name", "."},
        {R"(C:\x\a.tar.gz)", "C:", R"(\x\)", "a.tar", ".gz"},
        {"noext", "", "", "noext", ""},
        {"C:", "C:", "", "", ""},
        {"C:file.txt", "C:", "", "file", ".txt"},
        {"C:/u/v.w", "C:", "/u/", "v", ".w"},
        // A dropped folder is split like a file.
        {R"(C:\Data\Old.stuff)", "C:", R"(\Data\)", "Old", ".stuff"},
        {"", "", "", "", ""},
        {"C", "", "", "C", ""},
        {":x", "", "", ":x", ""},
        {R"(\\srv\sh\)", "", R"(\\srv\sh\)", "", ""},
        {R"(C:\a/b\c.d/e)", "C:", R"(\a/b\c.d/)", "e", ""},
        {"C:..", "C:", "", ".", "."},
        // Only the second byte makes a drive.
        {R"(ab:\x)", "", R"(ab:\)", "x", ""},
        // A trailing separator leaves no base, whatever dots come before it.
        {R"(C:\abc.de\)", "C:", R"(\abc.de\)", "", ""},
        {R"(\\server\share.x\)", "", R"(\\server\share.x\)", "", ""},
    };
    for (const SplitRow& row : rows) ExpectSplits(row);
}

TEST(SplitFullName, KeepsLongPartsWhole) {
    // Nothing is cut to the platform's 255-byte part buffers: a cut name in a
    // generated command would name another file.
    const std::string dir = "\\" + std::string(300, 'd') + "\\" + std::string(200, 'e') + "\\";
    const std::string name(400, 'n');
    const std::string ext = "." + std::string(300, 'x');
    ExpectSplits({"C:" + dir + name + ext, "C:", dir, name, ext});
    ExpectSplits({"\\\\?\\C:" + dir + name + ext, "", "\\\\?\\C:" + dir, name, ext});
}

TEST(SplitFullName, Utf8Names) {
    const SplitRow rows[] = {
        // Greek, Cyrillic, Chinese, Japanese and an emoji (four bytes).
        {"C:\\\u03a6\u03c9\u03c4\u03bf\\\u03b1\u03c1\u03c7\u03b5\u03af\u03bf.txt", "C:", "\\\u03a6\u03c9\u03c4\u03bf\\",
         "\u03b1\u03c1\u03c7\u03b5\u03af\u03bf", ".txt"},
        {"D:\\\u0414\u043e\u043a\\\u0444\u0430\u0439\u043b.\u0434\u043e\u043a", "D:", "\\\u0414\u043e\u043a\\",
         "\u0444\u0430\u0439\u043b", ".\u0434\u043e\u043a"},
        {"C:\\\u6587\u4ef6\\\u7167\u7247.jpg", "C:", "\\\u6587\u4ef6\\", "\u7167\u7247", ".jpg"},
        {"C:\\\U0001F4F7\\\U0001F600.png", "C:", "\\\U0001F4F7\\", "\U0001F600", ".png"},
        // The characters that are 0x95 0x5C and 0x83 0x5C in code page 932:
        // in UTF-8 no byte of them is a backslash.
        {"C:\\\u8868\\\u30bd.txt", "C:", "\\\u8868\\", "\u30bd", ".txt"},
        {"C:\\d\\\u8868", "C:", "\\d\\", "\u8868", ""},
        // Accented Latin letters.
        {"C:\\Fotos\\Caf\u00e9.jpg", "C:", "\\Fotos\\", "Caf\u00e9", ".jpg"},
        // Bytes that are not UTF-8 split as they stand.
        {"C:\\x\\a\x81.t\xff", "C:", "\\x\\", "a\x81", ".t\xff"},
        // The long-path form: no drive, the prefix is part of the directory.
        {"\\\\?\\C:\\\u03a6\\x.txt", "", "\\\\?\\C:\\\u03a6\\", "x", ".txt"},
    };
    for (const SplitRow& row : rows) ExpectSplits(row);
}

// On Linux a backslash or a colon is a character of a name like any other.
TEST(SplitFullName, PosixNames) {
    const SplitRow rows[] = {
        {"/home/u/a.txt", "", "/home/u/", "a", ".txt"},
        {R"(/home/u/a\b.txt)", "", "/home/u/", R"(a\b)", ".txt"},
        {R"(/tmp/x.y\z)", "", "/tmp/", "x", R"(.y\z)"},
        {R"(/a\b/c)", "", R"(/a\b/)", "c", ""},
        {R"(C:\x.txt)", "", "", R"(C:\x)", ".txt"},
        {"C:file", "", "", "C:file", ""},
        {"//srv/x", "", "//srv/", "x", ""},
        {"/home/u/.profile", "", "/home/u/", "", ".profile"},
        {"/dir/", "", "/dir/", "", ""},
        {"file:///t/caf%E9", "", "file:///t/", "caf%E9", ""},
        {"", "", "", "", ""},
    };
    for (const SplitRow& row : rows) ExpectSplits(row, NameRules::Posix);
}

TEST(SplitFullName, OverwritesThePartsOfThePreviousName) {
    FileNameParts parts;
    parts.m_szFullName = R"(C:\long\directory\name.ext)";
    SplitFullName(parts, NameRules::Windows);
    parts.m_szFullName = "x";
    SplitFullName(parts, NameRules::Windows);
    EXPECT_EQ(parts.m_szDrive + "|" + parts.m_szDir + "|" + parts.m_szName + "|" + parts.m_szExt, "||x|");
}

// The folder part that the program's own paths are cut at: the module's, a script's, a
// saved file's.
TEST(FolderPart, EverythingBeforeTheLastSeparator) {
    struct Row {
        std::string path, folder;
        NameRules rules = NameRules::Windows;
    };
    const Row rows[] = {
        {R"(C:\Tools\Tarnix.exe)", R"(C:\Tools)"},
        {R"(C:\tarnixtemp.bat)", "C:"},
        {R"(C:\\tarnixtemp.bat)", R"(C:\)"},  // a root folder and a doubled separator
        {R"(\\srv\share\dir\x.bat)", R"(\\srv\share\dir)"},
        {"/home/u/out.txt", "/home/u"},
        {"/out.txt", ""},
        {"C:/mixed\\seps/x", "C:/mixed\\seps"},
        {"C:x.txt", ""},  // a drive's current folder: no separator
        {"x.txt", ""},
        {"", ""},
        {"dir/", "dir"},
        {"caf\xC3\xA9\\\xE5\x86\x99\xE7\x9C\x9F.jpg", "caf\xC3\xA9"},
        {"/home/u/out.txt", "/home/u", NameRules::Posix},
        {R"(/home/u/a\b.txt)", "/home/u", NameRules::Posix},
        {R"(/home/a\b/out.txt)", R"(/home/a\b)", NameRules::Posix},
        {"C:x.txt", "", NameRules::Posix},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("path: " + row.path);
        EXPECT_EQ(FolderPart(row.path, row.rules), row.folder);
    }
}

struct SlashRow {
    std::string in, expected;
};

void ExpectSlashes(const SlashRow& row) {
    SCOPED_TRACE("text: " + row.in);
    std::string text = row.in;
    ToUnixSlashes(text);
    EXPECT_EQ(text, row.expected);
}

TEST(ToUnixSlashes, SingleByteText) {
    const SlashRow rows[] = {
        {R"(C:\a\b.txt)", "C:/a/b.txt"},
        {R"(\\srv\sh\f)", "//srv/sh/f"},
        {"C:/already/b", "C:/already/b"},
        {"", ""},
        {"\\", "/"},
        {"\x95\x5C", "\x95/"},
    };
    for (const SlashRow& row : rows) ExpectSlashes(row);
}

TEST(ToUnixSlashes, Utf8Text) {
    const SlashRow rows[] = {
        {"C:\\\u8868\\\u30bd.txt", "C:/\u8868/\u30bd.txt"},
        {"C:\\\u03a6\u03c9\u03c4\u03bf\\\U0001F4F7", "C:/\u03a6\u03c9\u03c4\u03bf/\U0001F4F7"},
        {"\\\\?\\C:\\\u0444", "//?/C:/\u0444"},
    };
    for (const SlashRow& row : rows) ExpectSlashes(row);
}

}  // namespace
