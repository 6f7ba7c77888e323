// POSIX back end of the file digests: OpenSSL's EVP digests and zlib's CRC-32,
// fed from one sequential read of the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <new>

#include "framework/DigestHex.h"
#include "framework/FileDigest.h"
#include "framework/posix/FactError_posix.h"

namespace {

// Large enough that the system calls cost nothing beside the digests (measured:
// 256 KiB reads hash as fast as 4 MiB ones, 32 KiB ones up to a fifth slower),
// small enough to stay in the core's cache while every asked kind reads it, and
// to be read within a tenth of a second from all but the slowest media.
constexpr size_t kBufferSize = size_t{256} * 1024;

constexpr const char* kOpenSslNames[] = {"MD5", "SHA1", "SHA256", "SHA512"};
constexpr size_t kEvpKinds = sizeof kOpenSslNames / sizeof kOpenSslNames[0];

bool Fail(FactError kind, std::string detail, FactFailure& why) {
    why.kind = kind;
    why.detail = std::move(detail);
    return false;
}

// The algorithms, fetched once: an implicit fetch per file would cost a
// lookup in the provider's tables for each of many small files.
const EVP_MD* Algorithm(size_t kind) {
    static EVP_MD* const algorithms[kEvpKinds] = {
        EVP_MD_fetch(nullptr, kOpenSslNames[0], nullptr), EVP_MD_fetch(nullptr, kOpenSslNames[1], nullptr),
        EVP_MD_fetch(nullptr, kOpenSslNames[2], nullptr), EVP_MD_fetch(nullptr, kOpenSslNames[3], nullptr)};
    return algorithms[kind];
}

std::string LibraryWords() {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

bool DigestFile(const std::string& path, uint8_t kinds, const std::atomic<bool>& cancel,
                const std::function<void(uint64_t bytes)>& progress, std::array<std::string, kDigestKinds>& hex,
                FactFailure& why) {
    // Non-blocking, so that a named pipe does not hold the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == EISDIR) return Fail(FactError::IsFolder, {}, why);
        return FailWith(errno, why);
    }
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FailWith(errno, why);
    if (S_ISDIR(st.st_mode)) return Fail(FactError::IsFolder, {}, why);
    if (!S_ISREG(st.st_mode)) return Fail(FactError::Unreadable, "not a regular file", why);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    std::unique_ptr<EVP_MD_CTX, ContextFree> contexts[kEvpKinds];
    for (size_t kind = 0; kind < kEvpKinds; ++kind) {
        if (!(kinds & (1u << kind))) continue;
        const EVP_MD* algorithm = Algorithm(kind);
        // A system in FIPS mode offers no MD5, say.
        if (!algorithm) return Fail(FactError::Unreadable, std::string(kOpenSslNames[kind]) + " is not available", why);
        contexts[kind].reset(EVP_MD_CTX_new());
        if (!contexts[kind]) throw std::bad_alloc();
        if (!EVP_DigestInit_ex(contexts[kind].get(), algorithm, nullptr))
            return Fail(FactError::Unreadable, std::string(kOpenSslNames[kind]) + ": " + LibraryWords(), why);
    }
    const bool crc = (kinds & (1u << static_cast<unsigned>(DigestKind::Crc32))) != 0;
    uLong crcValue = ::crc32_z(0, Z_NULL, 0);

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBufferSize]);
    uint64_t done = 0;
    for (;;) {
        if (cancel.load(std::memory_order_relaxed)) return Fail(FactError::Cancelled, {}, why);
        const ssize_t got = ::read(fd, buffer.get(), kBufferSize);
        if (got < 0) {
            if (errno == EINTR) continue;
            return FailWith(errno, why);
        }
        if (got == 0) break;
        const size_t n = static_cast<size_t>(got);
        for (auto& context : contexts) {
            if (context && !EVP_DigestUpdate(context.get(), buffer.get(), n))
                return Fail(FactError::Unreadable, LibraryWords(), why);
        }
        if (crc) crcValue = ::crc32_z(crcValue, buffer.get(), n);
        done += n;
        if (progress) progress(done);
    }

    std::array<std::string, kDigestKinds> out;
    for (size_t kind = 0; kind < kEvpKinds; ++kind) {
        if (!contexts[kind]) continue;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!EVP_DigestFinal_ex(contexts[kind].get(), digest, &length))
            return Fail(FactError::Unreadable, LibraryWords(), why);
        out[kind] = HexOf(digest, length);
    }
    if (crc) {
        out[static_cast<size_t>(DigestKind::Crc32)] = Crc32Hex(static_cast<uint32_t>(crcValue));
    }
    for (size_t kind = 0; kind < kDigestKinds; ++kind) {
        if (kinds & (1u << kind)) hex[kind] = std::move(out[kind]);
    }
    return true;
}
