// Digests of real files against the system's tools (md5sum, sha1sum,
// sha256sum, sha512sum, Python's zlib.crc32), and a digest's progress and
// cancel, in a large sparse file too.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TestFolder.h"
#include "ToolOutput.h"
#include "framework/FileDigest.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kAllKinds = (1u << kDigestKinds) - 1;

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The tools' digests of path, in DigestKind order.
std::array<std::string, kDigestKinds> ToolsSay(const fs::path& path) {
    const std::string q = Quoted(path.string());
    return {ToolOutput("md5sum " + q + " | cut -d' ' -f1"), ToolOutput("sha1sum " + q + " | cut -d' ' -f1"),
            ToolOutput("sha256sum " + q + " | cut -d' ' -f1"), ToolOutput("sha512sum " + q + " | cut -d' ' -f1"),
            ToolOutput(
                "python3 -c 'import sys, zlib; print(\"%08x\" % zlib.crc32(open(sys.argv[1], \"rb\").read()))' " + q)};
}

TEST(FileDigest, EveryKindAsTheToolsSayIt) {
    TestFolder folder;
    const size_t buffer = 256 * 1024;  // the back end's read size: the edges around it
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"abc", "abc"},
        {"text", "The quick brown fox jumps over the lazy dog\n"},
        {"one-buffer", RandomBytes(buffer, 1)},
        {"buffer-and-one", RandomBytes(buffer + 1, 2)},
        {"several-buffers", RandomBytes(3 * buffer - 7, 3)},
        {"zeros", std::string(1000003, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.Path() / c.name;
        WriteFile(path, c.bytes);
        std::array<std::string, kDigestKinds> hex;
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        ASSERT_TRUE(DigestFile(path.string(), kAllKinds, cancel, nullptr, hex, why)) << why.detail;
        EXPECT_EQ(hex, ToolsSay(path));
        EXPECT_EQ(hex[static_cast<size_t>(DigestKind::Crc32)].size(), 8u);
    }
}

TEST(FileDigest, OnlyTheAskedKindsAreWritten) {
    TestFolder folder;
    const fs::path path = folder.Path() / "file";
    WriteFile(path, "abc");
    const auto tools = ToolsSay(path);
    for (size_t kind = 0; kind < kDigestKinds; ++kind) {
        SCOPED_TRACE(kind);
        std::array<std::string, kDigestKinds> hex;
        hex.fill("untouched");
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        ASSERT_TRUE(DigestFile(path.string(), static_cast<uint8_t>(1u << kind), cancel, nullptr, hex, why));
        for (size_t other = 0; other < kDigestKinds; ++other)
            EXPECT_EQ(hex[other], other == kind ? tools[kind] : "untouched");
    }
}

TEST(FileDigest, FoldersMissingFilesAndPipesFail) {
    TestFolder folder;
    const fs::path& root = folder.Path();
    fs::create_directory(root / "sub");
    fs::create_symlink("sub", root / "link-to-sub");
    fs::create_symlink("nowhere", root / "dangling");
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        FactError kind;
    } const cases[] = {
        {root / "sub", FactError::IsFolder},    {root / "link-to-sub", FactError::IsFolder},
        {root / "missing", FactError::Missing}, {root / "dangling", FactError::Missing},
        {root / "pipe", FactError::Unreadable},  // refused without waiting for a writer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::array<std::string, kDigestKinds> hex;
        FactFailure why{};
        const std::atomic<bool> cancel{false};
        EXPECT_FALSE(DigestFile(c.path.string(), kAllKinds, cancel, nullptr, hex, why));
        EXPECT_EQ(why.kind, c.kind) << why.detail;
        EXPECT_EQ(hex, (std::array<std::string, kDigestKinds>{}));
    }
}

TEST(FileDigest, ProgressAfterEveryBufferAndCancelBeforeTheNext) {
    TestFolder folder;
    const fs::path path = folder.Path() / "file";
    const size_t size = 3 * 1024 * 1024 + 5;
    WriteFile(path, RandomBytes(size, 4));
    std::vector<uint64_t> seen;
    std::atomic<bool> cancel{false};
    std::array<std::string, kDigestKinds> hex;
    FactFailure why{};
    ASSERT_TRUE(DigestFile(
        path.string(), kAllKinds, cancel, [&](uint64_t bytes) { seen.push_back(bytes); }, hex, why));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), size);
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_LE(seen[i] - seen[i - 1], 1024u * 1024u);  // a fixed buffer, never the whole file
    }

    hex = {};
    seen.clear();
    EXPECT_FALSE(DigestFile(
        path.string(), kAllKinds, cancel,
        [&](uint64_t bytes) {
            seen.push_back(bytes);
            cancel = true;
        },
        hex, why));
    EXPECT_EQ(why.kind, FactError::Cancelled);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(hex, (std::array<std::string, kDigestKinds>{}));
}

// A 4 GiB sparse file takes no disk but a long read: cancelled from another
// thread, as the window's thread does, the digest stops at once.
TEST(FileDigest, CancelDuringALargeSparseFile) {
    TestFolder folder;
    const fs::path path = folder.Path() / "sparse";
    ToolOutput("truncate -s 4G " + Quoted(path.string()));
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> done{0};
    bool digested = true;
    FactFailure why{};
    std::chrono::steady_clock::time_point returned;
    std::thread worker([&] {
        std::array<std::string, kDigestKinds> hex;
        digested = DigestFile(
            path.string(), kAllKinds, cancel, [&](uint64_t bytes) { done = bytes; }, hex, why);
        returned = std::chrono::steady_clock::now();
    });
    while (done < 64u * 1024 * 1024) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto cancelled = std::chrono::steady_clock::now();
    cancel = true;
    worker.join();
    const double seconds = std::chrono::duration<double>(returned - cancelled).count();
    std::printf("cancelled after %llu MiB; returned %.1f ms after the cancel\n",
                static_cast<unsigned long long>(done.load() >> 20), seconds * 1000);
    EXPECT_FALSE(digested);
    EXPECT_EQ(why.kind, FactError::Cancelled);
    EXPECT_LT(done.load(), 4ull << 30);
    EXPECT_LT(seconds, 1.0);  // one buffer's work, with room for a loaded machine
}

}  // namespace
