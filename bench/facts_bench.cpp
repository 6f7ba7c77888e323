// One file fact timed in a process of its own, for scripts/bench-facts.sh to set
// beside the system's tools on the same data:
//   facts_bench digest md5|sha1|sha256|sha512|crc32|all FILE  -> seconds bytes peak_rss_kib
//   facts_bench folder FOLDER                                   -> seconds files bytes
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/FileDigest.h"
#include "framework/FileStatus.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKib() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: facts_bench digest md5|sha1|sha256|sha512|crc32|all FILE\n"
                 "       facts_bench folder FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::atomic<bool> cancel{false};
    FactFailure why{};
    if (argc == 4 && std::strcmp(argv[1], "digest") == 0) {
        static const char* const names[] = {"md5", "sha1", "sha256", "sha512", "crc32"};
        uint8_t kinds = std::strcmp(argv[2], "all") == 0 ? (1u << kDigestKinds) - 1 : 0;
        for (size_t kind = 0; kind < kDigestKinds; ++kind) {
            if (std::strcmp(argv[2], names[kind]) == 0) kinds = static_cast<uint8_t>(1u << kind);
        }
        if (!kinds) return Usage();
        uint64_t bytes = 0;
        std::array<std::string, kDigestKinds> hex;
        const auto start = std::chrono::steady_clock::now();
        if (!DigestFile(
                argv[3], kinds, cancel, [&](uint64_t done) { bytes = done; }, hex, why)) {
            std::fprintf(stderr, "facts_bench: %s\n", why.detail.c_str());
            return 1;
        }
        std::printf("%.4f %llu %ld\n", Since(start), static_cast<unsigned long long>(bytes), PeakKib());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "folder") == 0) {
        uint64_t files = 0, total = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!SumFolderSize(
                argv[2], cancel, [&](uint64_t counted, uint64_t) { files = counted; }, total, why)) {
            std::fprintf(stderr, "facts_bench: %s\n", why.detail.c_str());
            return 1;
        }
        std::printf("%.4f %llu %llu\n", Since(start), static_cast<unsigned long long>(files),
                    static_cast<unsigned long long>(total));
        return 0;
    }
    return Usage();
}
