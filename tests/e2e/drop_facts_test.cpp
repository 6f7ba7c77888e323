// Tarnix end to end: real drops of real files whose sizes, last write times (set with
// SetFileTime) and digests are known, through templates that show them: the values in the
// output box and on the clipboard. The digests are what md5sum, sha1sum, sha256sum, sha512sum
// and Python's zlib.crc32 said of the same files on the build machine
// (file_facts/make-data.sh), whose folder TARNIX_E2E_FACTS_DATA names. Local times are checked
// in the zones the program is started in (Wine takes its zone from the TZ it starts with).
// What cannot be had is left out and named after the drop: a folder's digest, a missing file,
// files the system refuses (made on the Unix side without permissions,
// unix_files/make-unix-files.sh, and read without root's power to override them:
// TARNIX_E2E_NO_DAC). A name that begins with '-' never reaches a command as an option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

struct Expected {
    std::string name, size, md5, sha1, sha256, sha512, crc32;
};

// expected.txt: name, size, md5, sha1, sha256, sha512, crc32, separated by tabs.
std::vector<Expected> ReadExpected(const std::string& data) {
    std::vector<Expected> files;
    std::istringstream lines(e2e::ReadFileBytes(data + "\\expected.txt").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) f.push_back(field);
        if (f.size() == 7) files.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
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

class DropFactsTest : public e2e::TarnixTest {
protected:
    // A fresh folder of this test's own on C:.
    std::string Folder(const std::string& name) {
        const std::string folder = "C:\\facts\\" + name;
        EXPECT_TRUE(e2e::RemoveTree(folder));
        EXPECT_TRUE(e2e::MakeFolders(folder));
        return folder;
    }
};

TEST_F(DropFactsTest, SizesTimesAndDigestsInTheBoxAndOnTheClipboard) {
    const char* data = std::getenv("TARNIX_E2E_FACTS_DATA");
    ASSERT_TRUE(data) << "no TARNIX_E2E_FACTS_DATA";
    const std::string folder = e2e::WindowsPath(data);
    const std::vector<Expected> known = ReadExpected(folder);
    ASSERT_FALSE(known.empty()) << folder;

    // Copies of the files on C:, each given its time: a summer date and a winter date in turn.
    const std::string drop = Folder("drop facts");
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
        expected += file.size + " " + (isSummer ? "2024-07-15T12:34:56Z" : "2024-01-15T12:00:00Z") + " " + file.md5 +
                    " " + file.sha1 + " " + file.sha256 + " " + file.sha512 + " " + file.crc32 + " " + file.name +
                    "\r\n";
    }
    ASSERT_GE(names.size(), 5u);

    ASSERT_TRUE(
        m_tarnix.SetText(IDC_FORMAT, "%[size] %[modified-utc] %[md5] %[sha1] %[sha256] %[sha512] %[crc32] %n%e\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles(names));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// Last write times in local time, in UTC and through formats, in the zone of the run (Wine
// takes it from the TZ it is started with, and a program it starts inherits it, whatever
// that program's environment says: each zone is a run of its own). Each moment's offset is
// the zone's rule for that date: summer and winter, either side of a switch, a local new
// year, the southern summer; whatever today is.
struct Moment {
    WORD year, month, day, hour, minute, second;  // UTC
    const char* local;                            // %[modified]
    const char* formatted;                        // %[modified:%Y-%m-%d %H:%M:%S %j %z %%]
};

struct Zone {
    const char* tz;
    std::vector<Moment> moments;
};

const Zone kZones[] = {
    {"Europe/Berlin",
     {
         {2024, 7, 15, 12, 34, 56, "2024-07-15T14:34:56+02:00", "2024-07-15 14:34:56 197 +0200 %"},
         {2024, 1, 15, 12, 0, 0, "2024-01-15T13:00:00+01:00", "2024-01-15 13:00:00 015 +0100 %"},
         {2024, 3, 31, 0, 59, 59, "2024-03-31T01:59:59+01:00", "2024-03-31 01:59:59 091 +0100 %"},
         {2024, 3, 31, 1, 0, 0, "2024-03-31T03:00:00+02:00", "2024-03-31 03:00:00 091 +0200 %"},
         {2024, 12, 31, 23, 30, 0, "2025-01-01T00:30:00+01:00", "2025-01-01 00:30:00 001 +0100 %"},
     }},
    {"America/New_York",
     {
         {2024, 7, 15, 12, 34, 56, "2024-07-15T08:34:56-04:00", "2024-07-15 08:34:56 197 -0400 %"},
         {2024, 1, 15, 12, 0, 0, "2024-01-15T07:00:00-05:00", "2024-01-15 07:00:00 015 -0500 %"},
         {2024, 3, 10, 6, 59, 59, "2024-03-10T01:59:59-05:00", "2024-03-10 01:59:59 070 -0500 %"},
         {2024, 3, 10, 7, 0, 0, "2024-03-10T03:00:00-04:00", "2024-03-10 03:00:00 070 -0400 %"},
         {2024, 12, 31, 23, 30, 0, "2024-12-31T18:30:00-05:00", "2024-12-31 18:30:00 366 -0500 %"},
     }},
    {"Australia/Sydney",
     {
         {2024, 7, 15, 12, 34, 56, "2024-07-15T22:34:56+10:00", "2024-07-15 22:34:56 197 +1000 %"},
         {2024, 1, 15, 12, 0, 0, "2024-01-15T23:00:00+11:00", "2024-01-15 23:00:00 015 +1100 %"},
         {2024, 4, 6, 15, 59, 59, "2024-04-07T02:59:59+11:00", "2024-04-07 02:59:59 098 +1100 %"},
         {2024, 4, 6, 16, 0, 0, "2024-04-07T02:00:00+10:00", "2024-04-07 02:00:00 098 +1000 %"},
         {2024, 12, 31, 23, 30, 0, "2025-01-01T10:30:00+11:00", "2025-01-01 10:30:00 001 +1100 %"},
     }},
};

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST_F(DropFactsTest, ModifiedInTheZoneOfTheRun) {
    const char* tz = std::getenv("TZ");
    ASSERT_TRUE(tz) << "no TZ: the registration gives the run its zone";
    const Zone* zone = nullptr;
    for (const Zone& z : kZones)
        if (std::string(tz) == z.tz) zone = &z;
    ASSERT_NE(zone, nullptr) << "no moments for the zone " << tz;

    const std::string folder = Folder("times");
    std::vector<std::string> names;
    std::string expected;
    for (size_t i = 0; i < zone->moments.size(); ++i) {
        const Moment& m = zone->moments[i];
        const std::string name = "moment " + std::to_string(i + 1) + ".txt";
        ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\" + name, name));
        ASSERT_TRUE(SetLastWrite(folder + "\\" + name, Utc(m.year, m.month, m.day, m.hour, m.minute, m.second)));
        names.push_back(folder + "\\" + name);
        const std::string date = Two(m.day) + "." + Two(m.month) + "." + std::to_string(m.year);
        expected += std::string(m.local) + "|" + std::to_string(m.year) + "-" + Two(m.month) + "-" + Two(m.day) + "T" +
                    Two(m.hour) + ":" + Two(m.minute) + ":" + Two(m.second) + "Z|" + m.formatted + "|" + date + " " +
                    Two(m.hour) + Two(m.minute) + " +0000|" + name + "\r\n";
    }
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT,
                                 "%[modified]|%[modified-utc]|%[modified:%Y-%m-%d %H:%M:%S %j %z %%]|"
                                 "%[modified-utc:%d.%m.%Y %H%M %z]|%n%e\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles(names));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The created time, whose value Wine cannot show: it reports a file's last write time as its
// creation time (real Windows keeps the moment the file was made, which only real Windows can
// confirm). What can be checked is the form and the zone: the local time is the UTC time
// moved by the offset it names, and the offset is one of the zone's.
TEST_F(DropFactsTest, CreatedHasTheFormAndTheZoneOfTheRun) {
    const char* tz = std::getenv("TZ");
    ASSERT_TRUE(tz);
    std::vector<std::string> offsets;  // the zone's, as %z writes them
    for (const Zone& z : kZones)
        if (std::string(tz) == z.tz)
            for (const Moment& m : z.moments) offsets.push_back(std::string(m.formatted).substr(24, 5));
    ASSERT_FALSE(offsets.empty()) << "no moments for the zone " << tz;

    const std::string folder = Folder("created");
    const std::vector<std::pair<std::string, FILETIME>> files = {{"summer.txt", Utc(2024, 7, 15, 12, 34, 56)},
                                                                 {"winter.txt", Utc(2024, 1, 15, 12, 0, 0)}};
    std::vector<std::string> names;
    for (const auto& [name, when] : files) {
        ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\" + name, name));
        ASSERT_TRUE(SetLastWrite(folder + "\\" + name, when));
        names.push_back(folder + "\\" + name);
    }
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%[created]|%[created-utc]|%[created:%z]|%n%e\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles(names));
    std::istringstream lines(m_tarnix.Text(IDC_OUTPUT).value_or(""));
    const std::regex form(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-])(\d\d):(\d\d)\|)"
                          R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)Z\|([+-]\d{4})\|(.*))");
    size_t seen = 0;
    for (std::string line; std::getline(lines, line); ++seen) {
        std::smatch f;
        ASSERT_TRUE(std::regex_match(line, f, form)) << line;
        const auto n = [&](int i) { return std::stoll(f[i].str()); };
        const long long local = DaysFromCivil(n(1), int(n(2)), int(n(3))) * 86400 + n(4) * 3600 + n(5) * 60 + n(6);
        const long long utc = DaysFromCivil(n(10), int(n(11)), int(n(12))) * 86400 + n(13) * 3600 + n(14) * 60 + n(15);
        const long long offset = (f[7] == "-" ? -1 : 1) * (n(8) * 3600 + n(9) * 60);
        EXPECT_EQ(local - utc, offset) << line;
        EXPECT_EQ(f[16].str(), f[7].str() + f[8].str() + f[9].str()) << line;
        EXPECT_NE(std::find(offsets.begin(), offsets.end(), f[16].str()), offsets.end()) << line;
        EXPECT_EQ(f[17].str(), files[seen].first);
    }
    EXPECT_EQ(seen, files.size());
}

// A folder's size is the total of the files below it, all levels down; sizes readable in
// both units, rounded as the README says.
TEST_F(DropFactsTest, FolderSizeIsItsFilesAllLevelsDown) {
    const std::string folder = Folder("sizes");
    const std::string tree = folder + "\\tree";
    ASSERT_TRUE(e2e::MakeFolders(tree + "\\sub\\deeper"));
    ASSERT_TRUE(e2e::MakeFolders(tree + "\\sub\\empty"));
    const std::vector<std::pair<std::string, size_t>> files = {
        {tree + "\\a.bin", 1000},      {tree + "\\sub\\b.bin", 500},    {tree + "\\sub\\deeper\\c.bin", 36},
        {tree + "\\sub\\d.bin", 0},    {folder + "\\10239.bin", 10239}, {folder + "\\1048575.bin", 1048575},
        {folder + "\\1023.bin", 1023},
    };
    for (const auto& [path, size] : files) ASSERT_TRUE(e2e::WriteFileBytes(path, std::string(size, 's'))) << path;
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%[size] %[size:iec] %[size:si] %n%e\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({tree, tree + "\\sub", folder + "\\1023.bin", folder + "\\10239.bin",
                                    folder + "\\1048575.bin", tree + "\\sub\\d.bin"}));
    const std::string expected =
        "1536 1.5 KiB 1.5 kB tree\r\n"
        "536 536 B 536 B sub\r\n"
        "1023 1023 B 1.0 kB 1023.bin\r\n"
        "10239 10 KiB 10 kB 10239.bin\r\n"
        "1048575 1.0 MiB 1.0 MB 1048575.bin\r\n"
        "0 0 B 0 B d.bin\r\n";
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// What cannot be had is left out, uncounted, and named after the drop with its reason: a
// folder's digest, a file that is gone, a file and a folder's file the system refuses to
// read (mode 000 on the Unix side; Wine obeys it once the run has no power to override it).
TEST_F(DropFactsTest, WhatCannotBeHadIsLeftOutAndNamed) {
    const std::string unix = e2e::UnixFilesFolder();
    ASSERT_FALSE(unix.empty()) << "no TARNIX_E2E_FILES: run-under-wine.sh makes them (TARNIX_E2E_FILES_SCRIPT)";
    const std::string unreadable = unix + "\\facts\\unreadable.txt";
    const std::string inside = unix + "\\facts\\locked\\inside.txt";
    const char* noDac = std::getenv("TARNIX_E2E_NO_DAC_ERROR");
    ASSERT_FALSE(e2e::ReadFileBytes(unreadable)) << "a mode-000 file was read: " << (noDac ? noDac : "run as root?");

    const std::string folder = Folder("left out");
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\a.txt", "abc"));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\b.txt", ""));
    ASSERT_TRUE(e2e::MakeFolders(folder + "\\folder"));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %[sha256] %n%e\\r\\n"));
    const std::optional<std::string> message = m_tarnix.DropFilesReadingMessage(
        {folder + "\\a.txt", folder + "\\folder", unreadable, folder + "\\gone.txt", folder + "\\b.txt", inside});
    ASSERT_TRUE(message) << "no message after the drop";
    EXPECT_EQ(*message,
              "These files were left out: they are folders, and the template shows a digest of a file's content.\n\n" +
                  folder + "\\folder\n\n" + "These files were left out: the system denied access to them.\n\n" +
                  unreadable + "\n" + inside +
                  "\n\n"
                  "These files were left out: they are not there any more (moved or deleted, or a link to "
                  "nothing).\n\n" +
                  folder + "\\gone.txt");
    const std::string expected =
        "1 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad a.txt\r\n"
        "2 e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 b.txt\r\n";
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

// A name part that would begin with '-' is written with the current folder in front in the
// quoted forms for commands, so it never becomes an option; a '-' further in stays as it is.
TEST_F(DropFactsTest, NameStartingWithDashNeverBecomesAnOption) {
    const std::string folder = Folder("-d");
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\-rf.txt", "x"));
    ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\x-y.txt", "x"));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%[cmd:ne] %[ps:ne] %[cmd:n] %[cmd:u] %[ps:u] %[cmd:r] %[size]\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({folder + "\\-rf.txt", folder + "\\x-y.txt"}));
    const std::string expected = R"(".\-rf.txt" '.\-rf.txt' ".\-rf" ".\-d" '.\-d' ".\-rf.txt" 1)"
                                 "\r\n"
                                 R"("x-y.txt" 'x-y.txt' "x-y" ".\-d" '.\-d' "x-y.txt" 1)"
                                 "\r\n";
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
}

// The same through Run's real cmd.exe: `del %[cmd:ne]` in the chosen folder deletes exactly
// the file named "-rf.txt", nothing beside it.
TEST_F(DropFactsTest, DelThroughRunDeletesExactlyTheDashFile) {
    const std::string folder = Folder("run -rf");
    for (const char* name : {"-rf.txt", "rf.txt", "-rf", "-r", "x.txt"})
        ASSERT_TRUE(e2e::WriteFileBytes(folder + "\\" + name, name));
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "del %[cmd:ne]\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({folder + "\\-rf.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "del \".\\-rf.txt\"\r\n");
    std::string screen;
    ASSERT_TRUE(e2e::RunOutputIn(m_tarnix, folder, &screen));
    EXPECT_EQ(e2e::ListFolder(folder), (std::vector<std::string>{"-r", "-rf", "rf.txt", "x.txt"})) << screen;
}

}  // namespace
