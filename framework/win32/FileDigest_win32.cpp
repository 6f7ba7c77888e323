// Win32 back end of the file digests: the system's CNG hashes (bcrypt.dll) and
// zlib's CRC-32, fed from one sequential read of the file.
#include "framework/win32/Win32.h"

#include <bcrypt.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

#include "framework/DigestHex.h"
#include "framework/FileDigest.h"
#include "framework/win32/FactError_win32.h"
#include "framework/win32/Utf16.h"

namespace {

// Large enough that the system calls cost nothing beside the digests, small
// enough to stay in the core's cache while every asked kind reads it, and to
// be read within a tenth of a second from all but the slowest media.
constexpr DWORD kBufferSize = 256 * 1024;

constexpr size_t kCngKinds = 4;  // Md5, Sha1, Sha256, Sha512: the kinds before Crc32
const wchar_t* const kCngNames[kCngKinds] = {BCRYPT_MD5_ALGORITHM, BCRYPT_SHA1_ALGORITHM, BCRYPT_SHA256_ALGORITHM,
                                             BCRYPT_SHA512_ALGORITHM};
constexpr ULONG kDigestSizes[kCngKinds] = {16, 20, 32, 64};

// The providers, opened once for the process: opening one costs far more than
// hashing a small file, and one handle serves every thread.
struct Providers {
    BCRYPT_ALG_HANDLE handles[kCngKinds] = {};
    NTSTATUS status[kCngKinds] = {};
    Providers() {
        for (size_t kind = 0; kind < kCngKinds; ++kind)
            status[kind] = ::BCryptOpenAlgorithmProvider(&handles[kind], kCngNames[kind], nullptr, 0);
    }
};

const Providers& TheProviders() {
    static const Providers providers;
    return providers;
}

bool Fail(FactError kind, std::string detail, FactFailure& why) {
    why.kind = kind;
    why.detail = std::move(detail);
    return false;
}

std::string StatusWords(const char* call, NTSTATUS status) {
    char text[64];
    std::snprintf(text, sizeof text, "%s failed (0x%08lX)", call, static_cast<unsigned long>(status));
    return text;
}

struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() { ::CloseHandle(handle); }
};

struct Hashes {
    BCRYPT_HASH_HANDLE handles[kCngKinds] = {};
    ~Hashes() {
        for (BCRYPT_HASH_HANDLE hash : handles) {
            if (hash) ::BCryptDestroyHash(hash);
        }
    }
};

}  // namespace

bool DigestFile(const std::string& path, uint8_t kinds, const std::atomic<bool>& cancel,
                const std::function<void(uint64_t bytes)>& progress, std::array<std::string, kDigestKinds>& hex,
                FactFailure& why) {
    const std::wstring wide = Widen(path);
    const HANDLE file =
        ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened this way, and says so as access denied.
        if (error == ERROR_ACCESS_DENIED) {
            const DWORD attributes = ::GetFileAttributesW(wide.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return Fail(FactError::IsFolder, {}, why);
        }
        return FailWith(error, why);
    }
    HandleCloser closer{file};
    // A pipe or a device (CON, COM1) has no content to digest.
    if (::GetFileType(file) != FILE_TYPE_DISK) return Fail(FactError::Unreadable, "not a regular file", why);

    const Providers& providers = TheProviders();
    Hashes hashes;
    for (size_t kind = 0; kind < kCngKinds; ++kind) {
        if (!(kinds & (1u << kind))) continue;
        if (!BCRYPT_SUCCESS(providers.status[kind]))
            return Fail(FactError::Unreadable, StatusWords("BCryptOpenAlgorithmProvider", providers.status[kind]), why);
        // Windows 7 and later keep the hash object themselves when given none.
        const NTSTATUS status =
            ::BCryptCreateHash(providers.handles[kind], &hashes.handles[kind], nullptr, 0, nullptr, 0, 0);
        if (!BCRYPT_SUCCESS(status)) {
            hashes.handles[kind] = nullptr;
            return Fail(FactError::Unreadable, StatusWords("BCryptCreateHash", status), why);
        }
    }
    const bool crc = (kinds & (1u << static_cast<unsigned>(DigestKind::Crc32))) != 0;
    uLong crcValue = ::crc32_z(0, Z_NULL, 0);

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBufferSize]);
    uint64_t done = 0;
    for (;;) {
        if (cancel.load(std::memory_order_relaxed)) return Fail(FactError::Cancelled, {}, why);
        DWORD got = 0;
        if (!::ReadFile(file, buffer.get(), kBufferSize, &got, nullptr)) return FailWith(::GetLastError(), why);
        if (got == 0) break;
        for (BCRYPT_HASH_HANDLE hash : hashes.handles) {
            if (!hash) continue;
            const NTSTATUS status = ::BCryptHashData(hash, buffer.get(), got, 0);
            if (!BCRYPT_SUCCESS(status)) return Fail(FactError::Unreadable, StatusWords("BCryptHashData", status), why);
        }
        if (crc) crcValue = ::crc32_z(crcValue, buffer.get(), got);
        done += got;
        if (progress) progress(done);
    }

    std::array<std::string, kDigestKinds> out;
    for (size_t kind = 0; kind < kCngKinds; ++kind) {
        if (!hashes.handles[kind]) continue;
        unsigned char digest[64];
        const NTSTATUS status = ::BCryptFinishHash(hashes.handles[kind], digest, kDigestSizes[kind], 0);
        if (!BCRYPT_SUCCESS(status)) return Fail(FactError::Unreadable, StatusWords("BCryptFinishHash", status), why);
        out[kind] = HexOf(digest, kDigestSizes[kind]);
    }
    if (crc) {
        out[static_cast<size_t>(DigestKind::Crc32)] = Crc32Hex(static_cast<uint32_t>(crcValue));
    }
    for (size_t kind = 0; kind < kDigestKinds; ++kind) {
        if (kinds & (1u << kind)) hex[kind] = std::move(out[kind]);
    }
    return true;
}
