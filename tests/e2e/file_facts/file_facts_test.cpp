// The Win32 file facts under Wine, on real files: digests against what the
// system's tools said of the same files on the build machine, times set with
// SetFileTime and read in the zone Wine was started in, a folder's size, and
// what is missing.
//
//   file_facts_test.exe --data=FOLDER --zone=Europe/Berlin [GoogleTest flags]
//
// FOLDER holds files/ and expected.txt (make-data.sh); the zone is the TZ that
// Wine took its time zone from.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "framework/FileDigest.h"
#include "framework/FileStatus.h"
#include "framework/win32/Utf16.h"

namespace {

std::string g_data;  // Windows path of the data folder
std::string g_zone;

constexpr uint8_t kAllKinds = (1u << kDigestKinds) - 1;

std::string Iso(const CivilTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d%02d day %03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.offsetMinutes < 0 ? '-' : '+', std::abs(t.offsetMinutes) / 60,
                  std::abs(t.offsetMinutes) % 60, t.dayOfYear);
    return text;
}

// Files and folders through the wide API, at any length (in the \\?\ form).
bool WriteBytes(const std::string& path, size_t count) {
    const HANDLE file =
        ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string bytes(count, 'f');
    DWORD written = 0;
    const bool ok = count == 0 ||
                    (::WriteFile(file, bytes.data(), static_cast<DWORD>(count), &written, nullptr) && written == count);
    return ::CloseHandle(file) && ok;
}

bool ReadAll(const std::string& path, std::string& bytes) {
    const HANDLE file =
        ::CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return ::CloseHandle(file) != FALSE;
}

bool MakeFolders(const std::string& path) {
    for (size_t at = path.find('\\', 7); at != std::string::npos; at = path.find('\\', at + 1))
        ::CreateDirectoryW(Widen(path.substr(0, at)).c_str(), nullptr);
    ::CreateDirectoryW(Widen(path).c_str(), nullptr);
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A fresh folder of its own for each test, in the prefix that the run throws away.
class FileFacts : public testing::Test {
protected:
    void SetUp() override {
        m_work = "C:\\facts\\" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(MakeFolders(m_work));
    }
    std::string m_work;
};

TEST_F(FileFacts, DigestsAsTheToolsSaidOnTheBuildMachine) {
    ASSERT_FALSE(g_data.empty()) << "no --data";
    std::string text;
    ASSERT_TRUE(ReadAll(g_data + "\\expected.txt", text)) << g_data;
    std::istringstream expected(text);
    int files = 0;
    for (std::string line; std::getline(expected, line);) {
        std::istringstream fields(line);
        std::string name, size;
        std::array<std::string, kDigestKinds> tools;
        std::getline(fields, name, '\t');
        std::getline(fields, size, '\t');
        for (std::string& digest : tools) std::getline(fields, digest, '\t');
        SCOPED_TRACE(name);
        const std::string path = g_data + "\\files\\" + name;
        std::array<std::string, kDigestKinds> hex;
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        ASSERT_TRUE(DigestFile(path, kAllKinds, cancel, nullptr, hex, why)) << why.detail;
        EXPECT_EQ(hex, tools);
        FileStatus status{};
        ASSERT_TRUE(ReadFileStatus(path, status, why)) << why.detail;
        EXPECT_FALSE(status.isFolder);
        EXPECT_EQ(std::to_string(status.size), size);
        ++files;
    }
    EXPECT_EQ(files, 8);
}

FILETIME FileTimeOf(int64_t unixSeconds) {
    const uint64_t ticks = static_cast<uint64_t>(unixSeconds + 11644473600) * 10000000;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// A summer and a winter date each take the zone's rule for that date.
TEST_F(FileFacts, TimesSetWithSetFileTimeInTheZoneWineRunsIn) {
    struct Case {
        const char* zone;
        int64_t written;  // Unix seconds
        const char* local;
        const char* utc;
    } const cases[] = {
        {"Europe/Berlin", 1721046896 /* 2024-07-15 12:34:56 UTC */, "2024-07-15T14:34:56+0200 day 197",
         "2024-07-15T12:34:56+0000 day 197"},
        {"Europe/Berlin", 1705322096 /* 2024-01-15 12:34:56 UTC */, "2024-01-15T13:34:56+0100 day 015",
         "2024-01-15T12:34:56+0000 day 015"},
        {"Europe/Berlin", 1735687800 /* 2024-12-31 23:30:00 UTC */, "2025-01-01T00:30:00+0100 day 001",
         "2024-12-31T23:30:00+0000 day 366"},
        {"America/New_York", 1721046896, "2024-07-15T08:34:56-0400 day 197", "2024-07-15T12:34:56+0000 day 197"},
        {"America/New_York", 1705322096, "2024-01-15T07:34:56-0500 day 015", "2024-01-15T12:34:56+0000 day 015"},
        {"America/New_York", 1709258400 /* 2024-03-01 02:00:00 UTC */, "2024-02-29T21:00:00-0500 day 060",
         "2024-03-01T02:00:00+0000 day 061"},
    };
    // The zone's offsets, standard and summer, for checking the created time's form.
    const int standard = g_zone == "Europe/Berlin" ? 60 : -300, summer = standard + 60;
    const std::string path = m_work + "\\dated.txt";
    ASSERT_TRUE(WriteBytes(path, 3));
    bool ran = false;
    for (const Case& c : cases) {
        if (g_zone != c.zone) continue;
        SCOPED_TRACE(c.local);
        ran = true;
        const HANDLE file = ::CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const FILETIME created = FileTimeOf(1000000000), written = FileTimeOf(c.written);
        ASSERT_TRUE(::SetFileTime(file, &created, nullptr, &written));
        ::CloseHandle(file);

        FileStatus status{};
        FactFailure why{};
        ASSERT_TRUE(ReadFileStatus(path, status, why)) << why.detail;
        EXPECT_EQ(status.modified.seconds, c.written);
        EXPECT_EQ(status.modified.nanoseconds, 0u);
        EXPECT_EQ(Iso(ToCivilTime(status.modified, true)), c.local);
        EXPECT_EQ(Iso(ToCivilTime(status.modified, false)), c.utc);

        // Wine reports the last write as the creation time, so only the form
        // and the zone can be checked here: one of the zone's offsets, the one
        // its own date calls for, and the same moment as the UTC form.
        ASSERT_TRUE(status.created.has_value());
        const CivilTime local = ToCivilTime(*status.created, true), utc = ToCivilTime(*status.created, false);
        std::printf("created: set %lld, read %lld (%s)\n", 1000000000LL,
                    static_cast<long long>(status.created->seconds), Iso(local).c_str());
        EXPECT_TRUE(local.offsetMinutes == standard || local.offsetMinutes == summer) << Iso(local);
        const bool summerMonth = local.month >= 5 && local.month <= 9,
                   winterMonth = local.month <= 2 || local.month >= 12;
        if (summerMonth) {
            EXPECT_EQ(local.offsetMinutes, summer) << Iso(local);
        }
        if (winterMonth) {
            EXPECT_EQ(local.offsetMinutes, standard) << Iso(local);
        }
        const int shownMinutes = local.hour * 60 + local.minute, utcMinutes = utc.hour * 60 + utc.minute;
        EXPECT_EQ(((shownMinutes - utcMinutes - local.offsetMinutes) % 1440 + 1440) % 1440, 0) << Iso(local);
        EXPECT_EQ(local.second, utc.second);
    }
    ASSERT_TRUE(ran) << "no cases for --zone=" << g_zone;
}

TEST_F(FileFacts, FolderSizeAllLevelsDownAtAnyDepth) {
    const std::string tree = m_work + "\\tree";
    // Past MAX_PATH (260 characters) below the tree, as a walk must reach it.
    std::string deep = tree + "\\sub";
    for (int level = 0; level < 6; ++level) deep += "\\" + std::string(60, 'd');
    ASSERT_TRUE(MakeFolders("\\\\?\\" + deep));
    ASSERT_TRUE(MakeFolders(tree + "\\empty"));
    ASSERT_TRUE(WriteBytes(tree + "\\a.txt", 10));
    ASSERT_TRUE(WriteBytes(tree + "\\sub\\b.bin", 1000));
    ASSERT_TRUE(WriteBytes(tree + "\\sub\\\xce\xa9.bin", 7));
    ASSERT_TRUE(WriteBytes("\\\\?\\" + deep + "\\deep.bin", 12345));
    const std::atomic<bool> cancel{false};
    struct Case {
        std::string folder;
        uint64_t files, size;
    } const cases[] = {
        {tree, 4, 10 + 1000 + 7 + 12345},
        {tree + "\\", 4, 10 + 1000 + 7 + 12345},
        {"\\\\?\\" + tree, 4, 10 + 1000 + 7 + 12345},
        {tree + "\\sub", 3, 1000 + 7 + 12345},
        {tree + "\\empty", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        uint64_t total = 0, files = 0;
        FactFailure why{};
        ASSERT_TRUE(SumFolderSize(
            c.folder, cancel, [&](uint64_t counted, uint64_t) { files = counted; }, total, why))
            << why.detail;
        EXPECT_EQ(total, c.size);
        EXPECT_EQ(files, c.files);
    }
    FileStatus status{};
    FactFailure why{};
    ASSERT_TRUE(ReadFileStatus(tree, status, why)) << why.detail;
    EXPECT_TRUE(status.isFolder);
}

// A link to a folder below a folder is not entered; given as the folder, it
// is followed. (Wine 8 shows a Unix link to a folder as a reparse point but a
// link to a file as a plain file, and its CreateSymbolicLinkW makes nothing:
// links to files are left to real Windows.)
TEST_F(FileFacts, FolderSizeLeavesLinksOut) {
    const std::string tree = g_data + "\\linked";
    const DWORD attributes = ::GetFileAttributesW(Widen(tree + "\\link-to-sub").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this Wine shows no link as a link";
    const std::atomic<bool> cancel{false};
    uint64_t total = 0;
    FactFailure why{};
    ASSERT_TRUE(SumFolderSize(tree, cancel, nullptr, total, why)) << why.detail;
    EXPECT_EQ(total, 1010u);
    ASSERT_TRUE(SumFolderSize(tree + "\\link-to-sub", cancel, nullptr, total, why)) << why.detail;
    EXPECT_EQ(total, 1000u);
    FileStatus status{};
    ASSERT_TRUE(ReadFileStatus(tree + "\\link-to-sub", status, why)) << why.detail;
    EXPECT_TRUE(status.isFolder);
}

TEST_F(FileFacts, MissingNamesFoldersAndCancel) {
    ASSERT_TRUE(WriteBytes(m_work + "\\file", 600000));
    const std::atomic<bool> cancel{false};
    FileStatus status{};
    FactFailure why{};
    uint64_t total = 0;
    std::array<std::string, kDigestKinds> hex;
    for (const std::string& missing : {m_work + "\\nope", m_work + "\\no-folder\\nope", std::string("Q:\\nope")}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(ReadFileStatus(missing, status, why));
        EXPECT_EQ(why.kind, FactError::Missing) << why.detail;
        EXPECT_FALSE(DigestFile(missing, kAllKinds, cancel, nullptr, hex, why));
        EXPECT_EQ(why.kind, FactError::Missing) << why.detail;
        EXPECT_FALSE(SumFolderSize(missing, cancel, nullptr, total, why));
        EXPECT_EQ(why.kind, FactError::Missing) << why.detail;
        EXPECT_NE(why.detail.find(missing), std::string::npos) << why.detail;
    }
    EXPECT_FALSE(DigestFile(m_work, kAllKinds, cancel, nullptr, hex, why));
    EXPECT_EQ(why.kind, FactError::IsFolder) << why.detail;

    std::atomic<bool> stop{false};
    int calls = 0;
    EXPECT_FALSE(DigestFile(
        m_work + "\\file", kAllKinds, stop,
        [&](uint64_t) {
            ++calls;
            stop = true;
        },
        hex, why));
    EXPECT_EQ(why.kind, FactError::Cancelled);
    EXPECT_EQ(calls, 1);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--data=", 0) == 0) g_data = e2e::WindowsPath(arg.substr(7));
        if (arg.rfind("--zone=", 0) == 0) g_zone = arg.substr(7);
    }
    return RUN_ALL_TESTS();
}
