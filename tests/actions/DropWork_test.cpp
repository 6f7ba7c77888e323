// A drop's long work on real files and trees, added to a real list as the window adds it:
// each fact, what cannot be had and why, the order the two options give, the common folder
// after a walk, cancelling, and the counts the progress window reads. The process runs in
// the zone Europe/Berlin, and without the capabilities that let root read any file (CTest
// starts it so), so that a file's mode stops it as it stops a user.
#include "actions/DropWork.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "Files.h"
#include "core/ListState.h"

namespace {

// What a drop left in the list and the message after it.
struct Listed {
    std::string output;
    int32_t count = 0;
    std::string message;
};

NameList NamesOf(const std::vector<std::string>& names) {
    NameList list;
    for (const std::string& name : names) list.Add(name);
    return list;
}

// A drop onto list as the window makes it: the work, then the names added in its order.
Listed DropOnto(ListState& list, const std::vector<std::string>& names, DropOptions options = {}) {
    ListState::Drop batch(list);
    DropWork work(NamesOf(names), batch.Needs(), list.m_nameRules, options);
    CLongWork progress;
    EXPECT_TRUE(work.Run(progress));
    DropReport report;
    work.AddTo(batch, report);
    return {list.m_strOutput, list.m_nFileCount, report.Message()};
}

Listed Drop(const std::string& format, const std::vector<std::string>& names, DropOptions options = {}) {
    ListState list;
    list.m_nameRules = NameRules::Posix;
    list.m_strFormat = format;
    return DropOnto(list, names, options);
}

// Sets a file's last write to the UTC calendar moment given.
void SetModified(const fs::path& path, int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const timespec times[2] = {{0, UTIME_OMIT}, {timegm(&tm), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Fails the test where the process could still read path (root with its capabilities).
void ExpectModesHold(const fs::path& path) {
    ASSERT_NE(access(path.c_str(), R_OK), 0)
        << "this process reads files whatever their mode: run it without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH";
}

// Gives back the modes a test took away, so that its folder can be removed.
struct ModesBack {
    std::vector<fs::path> paths;
    ~ModesBack() {
        for (const fs::path& path : paths) fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    }
};

class DropWorkTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
    std::string At(const std::string& relative) const { return (m_folder.Path() / relative).string(); }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((m_folder.Path() / relative).parent_path());
        ASSERT_TRUE(WriteFile(m_folder.Path() / relative, bytes));
    }

    TempFolder m_folder;
};

TEST_F(DropWorkTest, EachFactAsTheTemplateShowsIt) {
    Write("abc", "abc");
    Write("empty", "");
    Write("tree/x.bin", std::string(10, 'x'));
    Write("tree/sub/y.bin", std::string(1000, 'y'));
    // A summer date and a winter date: the zone's rule of each date, whatever today is.
    SetModified(At("abc"), 2024, 7, 15, 12, 34, 56);
    SetModified(At("empty"), 2024, 1, 15, 12, 0, 0);
    SetModified(At("tree"), 2023, 12, 31, 23, 30, 0);
    const struct {
        const char* name;
        std::string format;
        std::vector<std::string> names;
        std::string output;
    } cases[] = {
        {"sizes and times, a folder's size its files' total",
         "%[size] %[modified] %[modified-utc] %[modified:%j] %n\\n",
         {At("abc"), At("empty"), At("tree")},
         "3 2024-07-15T14:34:56+02:00 2024-07-15T12:34:56Z 197 abc\n"
         "0 2024-01-15T13:00:00+01:00 2024-01-15T12:00:00Z 015 empty\n"
         "1010 2024-01-01T00:30:00+01:00 2023-12-31T23:30:00Z 001 tree\n"},
        {"every digest from one reading",
         "%[md5] %[sha1] %[crc32] %n\\n%[sha256]\\n%[sha512]\\n",
         {At("abc"), At("empty")},
         "900150983cd24fb0d6963f7d28e17f72 a9993e364706816aba3e25717850c26c9cd0d89d 352441c2 abc\n"
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d44"
         "23643ce80e2a9ac94fa54ca49f\n"
         "d41d8cd98f00b204e9800998ecf8427e da39a3ee5e6b4b0d3255bfef95601890afd80709 00000000 empty\n"
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd"
         "47417a81a538327af927da3e\n"},
        {"size and digest together",
         "%[size:iec] %[sha256] %n\\n",
         {At("tree/x.bin")},
         "10 B fc11d6f28e59d3cc33c0b14ceb644bf0902ebd63d61218dffe9e7dac7c254542 x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Listed listed = Drop(c.format, c.names);
        EXPECT_EQ(listed.output, c.output);
        EXPECT_EQ(listed.count, static_cast<int32_t>(c.names.size()));
        EXPECT_EQ(listed.message, "");
    }
}

// Only the files whose facts can be had are listed and counted; the others are named in
// the message with their reasons, grouped, in the order the reasons first came.
TEST_F(DropWorkTest, WhatCannotBeHadIsLeftOutWithItsReason) {
    Write("a.txt", "a");
    Write("b.txt", "b");
    Write("secret", "s");
    Write("folder/inside", "i");
    Write("tree/locked/hidden", "h");
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    fs::permissions(At("secret"), fs::perms::none, fs::perm_options::replace);
    fs::permissions(At("tree/locked"), fs::perms::none, fs::perm_options::replace);
    ModesBack back{{At("secret"), At("tree/locked")}};
    ExpectModesHold(At("secret"));
    const struct {
        const char* name;
        std::string format;
        std::vector<std::string> names;
        std::string output;
        std::string message;
    } cases[] = {
        {"a digest",
         "%c %[crc32] %n\\n",
         {At("a.txt"), At("gone.txt"), At("folder"), At("secret"), At("pipe"), At("b.txt"), At("also-gone")},
         "1 e8b7be43 a\n2 71beeff9 b\n",
         "These files were left out: they are not there any more (moved or deleted, or a link to nothing).\n\n" +
             At("gone.txt") + "\n" + At("also-gone") +
             "\n\nThese files were left out: they are folders, and the template shows a digest of a file's "
             "content.\n\n" +
             At("folder") + "\n\nThese files were left out: the system denied access to them.\n\n" + At("secret") +
             "\n\nThese files were left out: they could not be read.\n\n" + At("pipe") + " (not a regular file)"},
        {"a folder's size, something inside unreadable",
         "%c %[size] %n\\n",
         {At("folder"), At("tree")},
         "1 1 folder\n",
         "These files were left out: they are folders whose size could not be added up: something inside could "
         "not be read.\n\n" +
             At("tree") + " (" + At("tree/locked") + ": Permission denied)"},
        {"a created time the file system does not record",
         "%c %[created] %f\\n",
         {"/proc/version"},
         "",
         "These files were left out: the template shows when they were created, and their file system does not "
         "record it.\n\n/proc/version"},
        {"facts and a quoted form's refusal",
         "%c %[size] %[cmd:f]\\n",
         {At("gone"), At("a.txt"), At("say \"hi\".txt")},
         "1 1 \"" + At("a.txt") + "\"\n",
         "These files were left out: they are not there any more (moved or deleted, or a link to nothing).\n\n" +
             At("gone") +
             "\n\nThese files were left out: the template's quoted forms cannot write their names safely (a \" or "
             "a line end in a cmd.exe argument, say).\n\n" +
             At("say \"hi\".txt")},
    };
    Write("say \"hi\".txt", "q");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Listed listed = Drop(c.format, c.names);
        EXPECT_EQ(listed.output, c.output);
        EXPECT_EQ(listed.message, c.message);
    }
}

// Past the limit, the message counts the rest.
TEST_F(DropWorkTest, ManyLeftOutAreCounted) {
    std::vector<std::string> names;
    names.reserve(25);
    for (int i = 0; i < 25; ++i) names.push_back(At("gone" + std::to_string(i)));
    const Listed listed = Drop("%[size]", names);
    EXPECT_EQ(listed.count, 0);
    EXPECT_NE(listed.message.find(At("gone9") + "\n... and 15 more"), std::string::npos) << listed.message;
    EXPECT_EQ(listed.message.find(At("gone10")), std::string::npos);
}

// The two options in every combination on a real tree: the count follows the final order.
TEST_F(DropWorkTest, OrderOfBothOptions) {
    Write("drop/img10.txt", "1");
    Write("drop/img2.txt", "2");
    Write("drop/Folder/b10.txt", "3");
    Write("drop/Folder/b2.txt", "4");
    Write("drop/Folder/sub/a.txt", "5");
    fs::create_directories(At("drop/Folder/empty"));
    const std::vector<std::string> dropped = {At("drop/img10.txt"), At("drop/Folder"), At("drop/img2.txt")};
    const struct {
        DropOptions options;
        std::string output;
    } cases[] = {
        {{false, false}, "1 img10.txt\n2 Folder\n3 img2.txt\n"},
        {{true, false}, "1 Folder\n2 img2.txt\n3 img10.txt\n"},
        {{false, true}, "1 img10.txt\n2 Folder/b2.txt\n3 Folder/b10.txt\n4 Folder/sub/a.txt\n5 img2.txt\n"},
        {{true, true}, "1 Folder/b2.txt\n2 Folder/b10.txt\n3 Folder/sub/a.txt\n4 img2.txt\n5 img10.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("sort ") + (c.options.sortByName ? "on" : "off") + ", list " +
                     (c.options.listFolderFiles ? "on" : "off"));
        EXPECT_EQ(Drop("%c %[r]\\n", dropped, c.options).output, c.output);
    }
}

// Facts travel with their names when the order changes.
TEST_F(DropWorkTest, FactsFollowTheSortedNames) {
    Write("n/file10", std::string(10, 'a'));
    Write("n/file2", std::string(2, 'a'));
    Write("n/file1", std::string(1, 'a'));
    const Listed listed = Drop("%c %[size] %n\\n", {At("n/file10"), At("n/file2"), At("n/file1")}, {true, false});
    EXPECT_EQ(listed.output, "1 1 file1\n2 2 file2\n3 10 file10\n");
}

// r after a walk: relative to the deepest folder holding every listed name, so a single
// dropped folder gives paths inside it; a folder that cannot be read is named, the rest listed.
TEST_F(DropWorkTest, CommonFolderAfterAWalkAndUnreadFolders) {
    Write("top/one/a.txt", "a");
    Write("top/one/deep/b.txt", "b");
    Write("top/two/c.txt", "c");
    Write("top/one/locked/d.txt", "d");
    fs::permissions(At("top/one/locked"), fs::perms::none, fs::perm_options::replace);
    ModesBack back{{At("top/one/locked")}};
    ExpectModesHold(At("top/one/locked"));
    const struct {
        const char* name;
        std::vector<std::string> dropped;
        std::string output;
    } cases[] = {
        {"a single folder", {At("top/one")}, "a.txt\ndeep/b.txt\n"},
        {"two folders", {At("top/two"), At("top/one")}, "two/c.txt\none/a.txt\none/deep/b.txt\n"},
        {"a folder holding a single file", {At("top/two")}, "c.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Listed listed = Drop("%[r]\\n", c.dropped, {false, true});
        EXPECT_EQ(listed.output, c.output);
        const bool locked = c.output.find("a.txt") != std::string::npos;
        EXPECT_EQ(listed.message, locked ? "These folders could not be read, whole or in part; the rest was "
                                           "listed.\n\n" +
                                               At("top/one/locked") + " (Permission denied)"
                                         : "");
    }
}

// Cancelled before any step or in the middle of a large file: Run says so, and nothing of
// it is used.
TEST_F(DropWorkTest, CancelledWorkReturnsFalse) {
    Write("tree/a", "a");
    const struct {
        const char* name;
        std::string format;
        DropOptions options;
    } before[] = {
        {"a walk", "%f", {false, true}},
        {"a sort", "%f", {true, false}},
        {"a status", "%[size]", {}},
        {"a digest", "%[sha256]", {}},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.name);
        ListState list;
        list.m_strFormat = c.format;
        ListState::Drop batch(list);
        DropWork work(NamesOf({At("tree"), At("tree/a")}), batch.Needs(), NameRules::Posix, c.options);
        CLongWork progress;
        progress.Cancel();
        EXPECT_FALSE(work.Run(progress));
    }

    // A large file with no data on the disk: long enough to read to be cancelled half way.
    const uint64_t size = uint64_t{4} << 30;
    {
        std::FILE* file = std::fopen(At("large").c_str(), "wb");
        ASSERT_TRUE(file);
        ASSERT_EQ(ftruncate(fileno(file), static_cast<off_t>(size)), 0);
        std::fclose(file);
    }
    FactsNeeded needs;
    needs.digests = DigestBit(DigestKind::Sha256);
    DropWork work(NamesOf({At("large")}), needs, NameRules::Posix, {});
    CLongWork progress;
    bool finished = true;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        finished = work.Run(progress);
        returned = true;
    });
    // Well into the file, not at its first buffer.
    while (progress.Counts().bytesDone < (uint64_t{64} << 20) && !returned)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto asked = std::chrono::steady_clock::now();
    progress.Cancel();
    worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_FALSE(finished);
    EXPECT_LT(progress.Counts().bytesDone, size);
    std::printf("cancelled %.1f ms after it was asked, %.0f MiB read\n", seconds * 1000,
                progress.Counts().bytesDone / 1048576.0);
}

// The counts the progress window reads, after the work: every file done of the total, every
// byte read of the total, and a walk's folders and files found.
TEST_F(DropWorkTest, ProgressCounts) {
    Write("t/a", std::string(1000, 'a'));
    Write("t/sub/b", std::string(2000, 'b'));
    Write("t/sub/deeper/c", std::string(3000, 'c'));
    Write("t/empty-file", "");
    FactsNeeded needs;
    needs.size = true;
    needs.digests = DigestBit(DigestKind::Md5);
    DropWork work(NamesOf({At("t"), At("gone")}), needs, NameRules::Posix, {false, true});
    CLongWork progress;
    ASSERT_TRUE(work.Run(progress));
    const WorkCounts counts = progress.Counts();
    EXPECT_EQ(counts.foldersFound, 3u);
    EXPECT_EQ(counts.filesFound, 5u);  // four below t, and the name that is not there
    EXPECT_EQ(counts.filesTotal, 5u);
    EXPECT_EQ(counts.filesDone, 5u);
    EXPECT_EQ(counts.bytesTotal, 6000u);
    EXPECT_EQ(counts.bytesDone, 6000u);
}

TEST(DropWorkDescribe, TextForEachStage) {
    const struct {
        const char* name;
        WorkCounts counts;
        const char* current;
        std::string text;
        int permille;
    } cases[] = {
        {"sorting", {}, "", "Sorting the dropped names", -1},
        {"walking",
         {0, 0, 0, 0, 12, 34567},
         "/home/me/photos",
         "Listing the dropped folders:\n12 folders and 34,567 files found so far\n/home/me/photos",
         -1},
        {"statuses", {250, 1000, 0, 0, 0, 0}, "/a/b", "250 of 1,000 files\n/a/b", 250},
        {"contents",
         {1, 3, 1536, uint64_t{3} << 30, 0, 0},
         "/a/big.iso",
         "1 of 3 files, 1.5 KiB of 3.0 GiB read\n/a/big.iso",
         0},
        {"contents after a walk", {2, 4, 750, 1000, 5, 4}, "", "2 of 4 files, 750 B of 1000 B read", 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLongWork progress;
        progress.AddFound(c.counts.foldersFound, c.counts.filesFound);
        progress.AddTotal(c.counts.filesTotal, c.counts.bytesTotal);
        progress.AddDone(c.counts.filesDone, c.counts.bytesDone);
        progress.SetCurrentName(c.current);
        const ProgressText shown = DropWork::Describe(progress);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.permille, c.permille);
    }
}

TEST(DropWorkNeeded, OnlyForFactsOrAnOption) {
    FactsNeeded none, relative, size;
    relative.relative = true;
    size.size = true;
    EXPECT_FALSE(NeedsDropWork(none, {}));
    EXPECT_FALSE(NeedsDropWork(relative, {}));
    EXPECT_TRUE(NeedsDropWork(size, {}));
    EXPECT_TRUE(NeedsDropWork(none, {true, false}));
    EXPECT_TRUE(NeedsDropWork(none, {false, true}));
}

}  // namespace
