// The folders around a dropped name: the folder holding it and the common
// folder of a drop, by Windows and POSIX rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FolderParts.h"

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

}  // namespace
