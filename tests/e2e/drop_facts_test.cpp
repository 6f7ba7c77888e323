// Tarnix end to end: a real drop of real files whose sizes, last write times (set with
// SetFileTime, a summer and a winter date) and digests are known, through a template that
// shows them: the values in the output box and on the clipboard. The digests are what
// sha256sum said of the same files on the build machine (file_facts/make-data.sh), whose
// folder TARNIX_E2E_FACTS_DATA names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

struct Expected {
    std::string name, size, sha256;
};

// expected.txt: name, size, md5, sha1, sha256, sha512, crc32, separated by tabs.
std::vector<Expected> ReadExpected(const std::string& data) {
    std::vector<Expected> files;
    std::istringstream lines(e2e::ReadFileBytes(data + "\\expected.txt").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() == 7) files.push_back({fields[0], fields[1], fields[4]});
    }
    return files;
}

// A UTC calendar moment as a FILETIME.
FILETIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME system{};
    system.wYear = year;
    system.wMonth = month;
    system.wDay = day;
    system.wHour = hour;
    system.wMinute = minute;
    system.wSecond = second;
    FILETIME file{};
    SystemTimeToFileTime(&system, &file);
    return file;
}

bool SetLastWrite(const std::string& path, const FILETIME& when) {
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool set = SetFileTime(file, nullptr, nullptr, &when) != FALSE;
    return CloseHandle(file) && set;
}

using DropFactsTest = e2e::TarnixTest;

TEST_F(DropFactsTest, SizesTimesAndDigestsInTheBoxAndOnTheClipboard) {
    const char* data = std::getenv("TARNIX_E2E_FACTS_DATA");
    ASSERT_TRUE(data) << "no TARNIX_E2E_FACTS_DATA";
    const std::string folder = e2e::WindowsPath(data);
    const std::vector<Expected> known = ReadExpected(folder);
    ASSERT_FALSE(known.empty()) << folder;

    // Copies of the files on C:, each given its time: a summer date and a winter date in turn.
    const std::string drop = "C:\\drop facts";
    ASSERT_TRUE(e2e::MakeFolders(drop));
    const FILETIME summer = Utc(2024, 7, 15, 12, 34, 56);
    const FILETIME winter = Utc(2024, 1, 15, 12, 0, 0);
    std::vector<std::string> names;
    std::string expected;
    for (size_t i = 0; i < known.size(); ++i) {
        const Expected& file = known[i];
        // The drop's names are ANSI: the file named beyond ASCII stays out.
        bool ascii = true;
        for (const char c : file.name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) continue;
        const std::string path = drop + "\\" + file.name;
        ASSERT_TRUE(CopyFileA((folder + "\\files\\" + file.name).c_str(), path.c_str(), FALSE)) << file.name;
        const bool isSummer = i % 2 == 0;
        ASSERT_TRUE(SetLastWrite(path, isSummer ? summer : winter)) << path;
        names.push_back(path);
        expected += file.size + " " + (isSummer ? "2024-07-15T12:34:56Z" : "2024-01-15T12:00:00Z") + " " + file.sha256 +
                    " " + file.name + "\r\n";
    }
    ASSERT_GE(names.size(), 5u);

    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%[size] %[modified-utc] %[sha256] %n%e\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles(names));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

}  // namespace
