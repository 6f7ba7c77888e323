// The folders around a dropped name: u, the folder holding it; the common
// folder of a drop; r, each name relative to it, raw and quoted, by Windows
// and POSIX rules and with UNIX Slashes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FolderParts.h"
#include "core/ListState.h"

namespace {

constexpr NameRules kWindows = NameRules::Windows;
constexpr NameRules kPosix = NameRules::Posix;

TEST(FolderName, LastFolderOfTheDirectoryEmptyAtARoot) {
    const struct {
        std::string name, folder;
        NameRules rules = kWindows;
    } rows[] = {
        {R"(C:\Photos\2024\cat.jpg)", "2024"},
        {"C:/Photos/2024/cat.jpg", "2024"},
        {R"(C:\cat.jpg)", ""},
        {R"(\cat.jpg)", ""},
        {"C:cat.jpg", ""},
        {R"(C:sub\cat.jpg)", "sub"},
        {"cat.jpg", ""},
        {R"(sub\cat.jpg)", "sub"},
        {R"(C:\P\)", "P"},  // a name ending in its separator: as %p shows it
        {R"(C:\a\\b.txt)", "a"},
        {R"(\\srv\share\f)", ""},
        {R"(\\srv\share\d\f)", "d"},
        {"//srv/share/d/f", "d"},
        {R"(\\?\C:\f)", ""},
        {R"(\\?\C:\d\f)", "d"},
        {R"(\\?\UNC\srv\share\f)", ""},
        {R"(\\?\unc\srv\share\d\f)", "d"},
        {"C:\\\u03a6\u03c9\u03c4\u03bf\\\U0001F4F7.png", "\u03a6\u03c9\u03c4\u03bf"},
        {"/home/u/a.txt", "u", kPosix},
        {"/a.txt", "", kPosix},
        {"//a.txt", "", kPosix},
        {R"(/home/a\b/c)", R"(a\b)", kPosix},
        {R"(C:\x\y)", "", kPosix},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FolderName(row.name, row.rules), row.folder);
    }
}

TEST(CommonFolder, DeepestFolderHoldingEveryName) {
    const struct {
        std::vector<std::string> names;
        std::string folder;
        NameRules rules = kWindows;
    } rows[] = {
        {{R"(C:\P\a.jpg)", R"(C:\P\x\b.jpg)"}, R"(C:\P\)"},
        {{R"(C:\P\x\b.jpg)", R"(C:\P\a.jpg)"}, R"(C:\P\)"},
        {{R"(C:\P)", R"(C:\P\a.txt)"}, R"(C:\)"},  // a dropped folder is a name like any other
        {{R"(C:\P\a.txt)"}, R"(C:\P\)"},
        {{R"(C:\ab\x)", R"(C:\ac\y)"}, R"(C:\)"},
        {{R"(C:\P\a)", "c:/p/b"}, R"(C:\P\)"},                 // drive and ASCII letters without case, both separators
        {{"C:\\\u00dcber\\a", "C:\\\u00fcber\\b"}, R"(C:\)"},  // only ASCII letters
        {{R"(C:\a)", R"(D:\b)"}, ""},
        {{R"(C:\)", R"(C:\a)"}, ""},  // a drive's root is in no folder
        {{R"(C:\)"}, ""},
        {{R"(\\srv\share\a)", R"(\\srv\share\d\b)"}, R"(\\srv\share\)"},
        {{R"(\\srv\s1\a)", R"(\\srv\s2\b)"}, ""},
        {{R"(\\srv1\s\a)", R"(\\srv2\s\b)"}, ""},
        {{R"(\\?\C:\x\a)", R"(\\?\C:\x\b)"}, R"(\\?\C:\x\)"},
        {{"x.txt", "y.txt"}, ""},
        {{}, ""},
        {{"/home/u/a", "/home/u/b/c"}, "/home/u/", kPosix},
        {{"/home/U/a", "/home/u/b"}, "/home/", kPosix},
        {{"/a", "/b"}, "/", kPosix},
        {{R"(/home/a\b/x)", R"(/home/a\c/y)"}, "/home/", kPosix},
        {{"/"}, "", kPosix},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.names.empty() ? std::string("no names") : row.names[0]);
        EXPECT_EQ(CommonFolder(row.names, row.rules), row.folder);
    }
}

struct DropRow {
    std::vector<std::string> names;
    std::string format;
    int32_t unixSlashes;
    std::string expected;
};

std::string DropWithCommonFolder(const DropRow& row, NameRules rules) {
    ListState list;
    list.m_nameRules = rules;
    list.m_strFormat = row.format;
    list.m_bUnixSlashes = row.unixSlashes;
    ListState::Drop drop(list);
    if (drop.Needs().relative) drop.SetCommonFolder(CommonFolder(row.names, rules));
    for (const std::string& name : row.names) EXPECT_TRUE(drop.AddFile(name));
    return list.m_strOutput;
}

void ExpectDrops(NameRules rules, std::initializer_list<DropRow> rows) {
    for (const DropRow& row : rows) {
        SCOPED_TRACE("template " + row.format + ", first name " + row.names[0]);
        EXPECT_EQ(DropWithCommonFolder(row, rules), row.expected);
    }
}

TEST(FolderParts, RelativeAndFolderNamesInADrop) {
    ExpectDrops(
        kWindows,
        {
            {{R"(C:\P\a.jpg)", R"(C:\P\x\b.jpg)"}, "%[r]|", 0, R"(a.jpg|x\b.jpg|)"},
            {{R"(C:\P\a.jpg)", R"(C:\P\x\b.jpg)"}, "%[r]|", 1, "a.jpg|x/b.jpg|"},
            {{R"(C:\P)", R"(C:\P\a.txt)"}, "%[r]|", 0, R"(P|P\a.txt|)"},
            {{R"(C:\a\x)", R"(D:\b\y)"}, "%[r]|", 0, R"(C:\a\x|D:\b\y|)"},
            {{R"(C:\a\x)", R"(D:\b\y)"}, "%[r]|", 1, "C:/a/x|D:/b/y|"},
            {{R"(C:\P\a.txt)", R"(c:\p\B.txt)"}, "%[r]|", 0, R"(a.txt|B.txt|)"},
            {{R"(\\srv\share\d\f)"}, "%[u]/%[r] %[ur]|", 1, "d/f df|"},
            {{R"(C:\Photos\2024\cat.jpg)"}, "%[fnu] %[pn]|", 0, R"(C:\Photos\2024\cat.jpgcat2024 \Photos\2024\cat|)"},
            {{R"(C:\Photos\2024\cat.jpg)"}, "%[fnu] %[pn]|", 1, "C:/Photos/2024/cat.jpgcat2024 /Photos/2024/cat|"},
        });
    ExpectDrops(kPosix, {
                            {{R"(/home/u/a\b)", "/home/u/c/d"}, "%[r]|", 1, R"(a\b|c/d|)"},
                            {{R"(/home/a\b/c)"}, "%[u]|%[r]|", 1, R"(a\b|c|)"},
                        });
}

// Until the drop is told its common folder, each name stands alone.
TEST(FolderParts, WithoutTheCommonFolderEachNameStandsAlone) {
    ListState list;
    list.m_strFormat = "%[r]|";
    ListState::Drop drop(list);
    drop.AddFile(R"(C:\P\a.jpg)");
    drop.AddFile(R"(C:\P\x\b.jpg)");
    drop.AddFile(R"(C:\)");
    EXPECT_EQ(list.m_strOutput, R"(a.jpg|b.jpg|C:\|)");
}

// In every quoted form; the sh, ps and cmd words that would begin with '-'
// get the current folder in front.
TEST(FolderParts, QuotedForms) {
    ExpectDrops(kPosix, {
                            {{"/tmp/-x/it's", "/tmp/-x/-y/z"},
                             "%[sh:r] %[sh:u] %[ps:r] %[cmd:u]\\n",
                             0,
                             "'it'\\''s' './-x' 'it''s' \".\\-x\"\n'./-y/z' './-y' './-y/z' \".\\-y\"\n"},
                            {{"/w/a b/<i>.png", "/w/c/d#1.png"},
                             "%[url:r] %[html:u] %[json:r] %[file:r]\\n",
                             0,
                             "a%20b/%3Ci%3E.png a b \"a b/<i>.png\" a%20b/%3Ci%3E.png\n"
                             "c/d%231.png c \"c/d#1.png\" c/d%231.png\n"},
                        });
    ExpectDrops(kWindows, {
                              {{R"(C:\W\-a b\x)", R"(C:\W\y)"},
                               "%[url:r] %[cmd:r] %[ps:r] %[sh:r]\\n",
                               1,
                               "-a%20b/x \".\\-a b/x\" '.\\-a b/x' './-a b/x'\ny \"y\" 'y' 'y'\n"},
                          });
}

}  // namespace
