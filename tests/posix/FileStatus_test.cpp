// The file status on real files, checked against the system's own tools: sizes,
// modified and birth times set or read with touch and stat, calendar forms
// against date, folder sizes against du, and the failures of missing files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "ToolOutput.h"
#include "framework/FileStatus.h"

namespace fs = std::filesystem;

// Where FileInstant lives, for GoogleTest's comparisons to find it.
static bool operator==(const FileInstant& a, const FileInstant& b) {
    return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}
static std::ostream& operator<<(std::ostream& out, const FileInstant& t) {
    return out << t.seconds << "." << t.nanoseconds;
}

namespace {

std::string Iso(const CivilTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d%02d day %03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.offsetMinutes < 0 ? '-' : '+', std::abs(t.offsetMinutes) / 60,
                  std::abs(t.offsetMinutes) % 60, t.dayOfYear);
    return text;
}

// The same moment as date(1) shows it, in this process's zone or in UTC.
std::string DateSays(int64_t seconds, bool local) {
    return ToolOutput(std::string("date ") + (local ? "" : "-u ") + "-d @" + std::to_string(seconds) +
                      " '+%Y-%m-%dT%H:%M:%S%z day %j'");
}

FileStatus StatusOf(const fs::path& path) {
    FileStatus status{};
    FactFailure why{};
    EXPECT_TRUE(ReadFileStatus(path.string(), status, why)) << path << ": " << why.detail;
    return status;
}

FactFailure FailureOf(const fs::path& path) {
    FileStatus status{};
    FactFailure why{};
    EXPECT_FALSE(ReadFileStatus(path.string(), status, why)) << path;
    return why;
}

void Touch(const fs::path& path, const std::string& when) {
    ToolOutput("touch -d " + Quoted(when) + " " + Quoted(path.string()));
}

// stat's own seconds.nanoseconds of a file's time (%W birth, %Y modified, %Z changed).
FileInstant StatSays(const fs::path& path, char field) {
    const std::string text = ToolOutput(std::string("stat -c '%.9") + field + "' " + Quoted(path.string()));
    const size_t dot = text.find('.');
    return {std::stoll(text.substr(0, dot)), static_cast<uint32_t>(std::stoul(text.substr(dot + 1)))};
}

TEST(FileStatus, SizesAndKindsOfFilesFoldersAndLinks) {
    TestFolder folder;
    const fs::path& root = folder.Path();
    WriteFile(root / "empty", "");
    WriteFile(root / "one", "x");
    WriteFile(root / "large", std::string(300001, 'a'));
    fs::create_directory(root / "sub");
    fs::create_symlink("large", root / "link-to-large");
    fs::create_symlink("sub", root / "link-to-sub");
    fs::create_symlink("link-to-large", root / "link-to-link");
    struct Case {
        const char* name;
        bool isFolder;
        uint64_t size;
    } const cases[] = {
        {"empty", false, 0},
        {"one", false, 1},
        {"large", false, 300001},
        {"sub", true, 0},
        {"link-to-large", false, 300001},
        {"link-to-sub", true, 0},
        {"link-to-link", false, 300001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStatus status = StatusOf(root / c.name);
        EXPECT_EQ(status.isFolder, c.isFolder);
        EXPECT_EQ(status.size, c.size);
    }
}

TEST(FileStatus, ModifiedIsTheContentsLastWriteAndLinksGiveTheirTargets) {
    TestFolder folder;
    const fs::path file = folder.Path() / "file";
    WriteFile(file, "content");
    Touch(file, "2024-07-15 12:34:56.123456789 UTC");
    fs::create_symlink(file, folder.Path() / "link");
    // The link itself is newer; its facts are still the file's.
    for (const char* name : {"file", "link"}) {
        SCOPED_TRACE(name);
        const FileStatus status = StatusOf(folder.Path() / name);
        EXPECT_EQ(status.modified.seconds, 1721046896);
        EXPECT_EQ(status.modified.nanoseconds, 123456789u);
        EXPECT_EQ(status.modified, StatSays(file, 'Y'));
    }
}

// Whether this build folder's file system records birth times decides what the
// test expects; either way a change of mode (the inode change time) or of the
// modified time never shows as the created time.
TEST(FileStatus, CreatedIsTheBirthTimeNeverTheChangeTime) {
    TestFolder folder;
    const fs::path file = folder.Path() / "born";
    WriteFile(file, "x");
    const bool recorded = ToolOutput("stat -c %W " + Quoted(file.string())) != "0";
    std::printf("birth time recorded by the build folder's file system: %s (%s)\n", recorded ? "yes" : "no",
                ToolOutput("stat -f -c %T " + Quoted(folder.Path().string())).c_str());
    const FileStatus before = StatusOf(file);
    if (!recorded) {
        EXPECT_FALSE(before.created.has_value());
        return;
    }
    ASSERT_TRUE(before.created.has_value());
    EXPECT_EQ(*before.created, StatSays(file, 'W'));
    Touch(file, "2001-02-03 04:05:06 UTC");
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    const FileStatus after = StatusOf(file);
    ASSERT_TRUE(after.created.has_value());
    EXPECT_EQ(*after.created, *before.created);
    EXPECT_FALSE(*after.created == StatSays(file, 'Z'));
    EXPECT_EQ(after.modified.seconds, 981173106);
    // Its calendar form, as date shows the same second.
    EXPECT_EQ(Iso(ToCivilTime(*after.created, true)), DateSays(after.created->seconds, true));
}

TEST(FileStatus, MissingNamesSayMissing) {
    TestFolder folder;
    const fs::path& root = folder.Path();
    WriteFile(root / "file", "x");
    WriteFile(root / "vanished", "x");
    fs::remove(root / "vanished");
    fs::create_symlink("nowhere", root / "dangling");
    for (const fs::path& path : {root / "never-was", root / "vanished", root / "dangling", root / "file" / "below",
                                 root / "no-folder" / "x"}) {
        SCOPED_TRACE(path);
        const FactFailure why = FailureOf(path);
        EXPECT_EQ(why.kind, FactError::Missing);
        EXPECT_FALSE(why.detail.empty());
    }
}

// UTC forms of instants across the calendar's edges, as date -u shows them.
TEST(CivilTime, UtcAsDateShowsIt) {
    const int64_t instants[] = {0,
                                -1,
                                951782400 /* 2000-02-29 */,
                                1709208000 /* 2024-02-29 12:00 */,
                                1735689599 /* 2024-12-31 23:59:59 */,
                                4102444800 /* 2100-01-01 */,
                                -11644473600 /* 1601-01-01 */,
                                253402300799 /* 9999-12-31 23:59:59 */};
    for (const int64_t seconds : instants) {
        SCOPED_TRACE(seconds);
        const CivilTime t = ToCivilTime({seconds, 999999999}, false);
        EXPECT_TRUE(t.utc);
        EXPECT_EQ(Iso(t), DateSays(seconds, false));
    }
}

// Runs once per zone (CTest sets TZ): a summer and a winter date each get the
// zone's rule for that date, whatever today's is.
TEST(LocalTime, SummerAndWinterDatesTakeTheirOwnOffsets) {
    const char* zone = std::getenv("TZ");
    struct Case {
        const char* zone;
        const char* set;  // as given to touch -d
        const char* local;
        const char* utc;
    } const cases[] = {
        {"Europe/Berlin", "2024-07-15 12:34:56 UTC", "2024-07-15T14:34:56+0200 day 197",
         "2024-07-15T12:34:56+0000 day 197"},
        {"Europe/Berlin", "2024-01-15 12:34:56 UTC", "2024-01-15T13:34:56+0100 day 015",
         "2024-01-15T12:34:56+0000 day 015"},
        {"Europe/Berlin", "2024-12-31 23:30:00 UTC", "2025-01-01T00:30:00+0100 day 001",
         "2024-12-31T23:30:00+0000 day 366"},
        {"America/New_York", "2024-07-15 12:34:56 UTC", "2024-07-15T08:34:56-0400 day 197",
         "2024-07-15T12:34:56+0000 day 197"},
        {"America/New_York", "2024-01-15 12:34:56 UTC", "2024-01-15T07:34:56-0500 day 015",
         "2024-01-15T12:34:56+0000 day 015"},
        {"America/New_York", "2024-03-01 02:00:00 UTC", "2024-02-29T21:00:00-0500 day 060",
         "2024-03-01T02:00:00+0000 day 061"},
    };
    bool ran = false;
    TestFolder folder;
    const fs::path file = folder.Path() / "dated";
    WriteFile(file, "x");
    for (const Case& c : cases) {
        if (!zone || std::string(zone) != c.zone) continue;
        SCOPED_TRACE(std::string(c.zone) + " " + c.set);
        ran = true;
        Touch(file, c.set);
        const FileStatus status = StatusOf(file);
        const CivilTime local = ToCivilTime(status.modified, true);
        EXPECT_FALSE(local.utc);
        EXPECT_EQ(Iso(local), c.local);
        EXPECT_EQ(Iso(local), DateSays(status.modified.seconds, true));
        EXPECT_EQ(Iso(ToCivilTime(status.modified, false)), c.utc);
    }
    if (!ran) GTEST_SKIP() << "no cases for TZ=" << (zone ? zone : "(unset)");
}

uint64_t SizeOf(const fs::path& folder) {
    uint64_t total = 0;
    FactFailure why{};
    const std::atomic<bool> cancel{false};
    EXPECT_TRUE(SumFolderSize(folder.string(), cancel, nullptr, total, why)) << why.detail;
    return total;
}

// du's apparent size without what SumFolderSize leaves out: the folders' own
// sizes and the links'.
uint64_t DuWithoutFoldersAndLinks(const fs::path& folder) {
    const std::string q = Quoted(folder.string());
    const std::string sum = " | awk '{s += $1} END {print s + 0}'";
    return std::stoull(ToolOutput("du --apparent-size -s -b " + q + " | cut -f1")) -
           std::stoull(ToolOutput("find " + q + " -type d -printf '%s\\n'" + sum)) -
           std::stoull(ToolOutput("find " + q + " -type l -printf '%s\\n'" + sum));
}

TEST(FolderSize, FilesAllLevelsDownWithoutLinksOrFolders) {
    TestFolder folder;
    const fs::path root = folder.Path() / "tree";
    fs::create_directories(root / "sub" / "deeper");
    fs::create_directories(root / "empty");
    WriteFile(root / "a.txt", std::string(10, 'a'));
    WriteFile(root / "sub" / "b.bin", std::string(1000, 'b'));
    WriteFile(root / "sub" / "deeper" / "c", std::string(12345, 'c'));
    WriteFile(root / "sub" / "deeper" / "zero", "");
    fs::create_hard_link(root / "sub" / "b.bin", root / "sub" / "b-again");  // one file, two names: once
    fs::create_symlink("a.txt", root / "link-to-file");
    fs::create_symlink("sub", root / "link-to-folder");
    fs::create_symlink(folder.Path(), root / "sub" / "link-up");  // would loop if followed
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(SizeOf(root), 10u + 1000u + 12345u);
    EXPECT_EQ(SizeOf(root), DuWithoutFoldersAndLinks(root));
    EXPECT_EQ(SizeOf(root / "empty"), 0u);
    // A link given as the folder itself is followed.
    EXPECT_EQ(SizeOf(root / "link-to-folder"), 1000u + 12345u);
}

// Deeper than a path can name (PATH_MAX): the walk goes folder by folder.
TEST(FolderSize, TreeDeeperThanAPathCanName) {
    TestFolder folder;
    const std::string name(200, 'd');
    int fd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const int levels = 30;  // 6000 bytes of path
    for (int level = 0; level < levels; ++level) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0700), 0);
        const int file = openat(fd, "f", O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        ASSERT_EQ(write(file, "12345", 5), 5);
        close(file);
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        ASSERT_GE(fd, 0);
    }
    close(fd);
    EXPECT_EQ(SizeOf(folder.Path()), 5u * levels);
    // std::filesystem cannot remove what no path can name; rm can.
    ToolOutput("rm -rf " + Quoted((folder.Path() / name).string()));
}

TEST(FolderSize, MissingFolderAndFileInsteadOfFolder) {
    TestFolder folder;
    WriteFile(folder.Path() / "file", "x");
    struct Case {
        fs::path path;
        FactError kind;
    } const cases[] = {{folder.Path() / "missing", FactError::Missing}, {folder.Path() / "file", FactError::Missing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        uint64_t total = 7;
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        EXPECT_FALSE(SumFolderSize(c.path.string(), cancel, nullptr, total, why));
        EXPECT_EQ(why.kind, c.kind);
        EXPECT_NE(why.detail.find(c.path.string()), std::string::npos) << why.detail;
        EXPECT_EQ(total, 7u);
    }
}

TEST(FolderSize, ProgressGrowsAndCancelStopsTheWalk) {
    TestFolder folder;
    for (int dir = 0; dir < 3; ++dir) {
        const fs::path sub = folder.Path() / std::to_string(dir);
        fs::create_directory(sub);
        for (int i = 0; i < 1000; ++i) WriteFile(sub / std::to_string(i), "abc");
    }
    std::vector<std::pair<uint64_t, uint64_t>> seen;
    std::atomic<bool> cancel{false};
    uint64_t total = 0;
    FactFailure why{};
    ASSERT_TRUE(SumFolderSize(
        folder.Path().string(), cancel, [&](uint64_t files, uint64_t bytes) { seen.emplace_back(files, bytes); }, total,
        why));
    EXPECT_EQ(total, 9000u);
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
    EXPECT_EQ(seen.back(), std::make_pair(uint64_t{3000}, uint64_t{9000}));

    total = 7;
    uint64_t calls = 0;
    EXPECT_FALSE(SumFolderSize(
        folder.Path().string(), cancel,
        [&](uint64_t, uint64_t) {
            ++calls;
            cancel = true;
        },
        total, why));
    EXPECT_EQ(why.kind, FactError::Cancelled);
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(total, 7u);
}

}  // namespace
