// Digests of a file's content from the platform's kept implementations:
// Windows' CNG and zlib, OpenSSL's libcrypto and zlib on Linux.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/FileFacts.h"
#include "framework/FileStatus.h"

// Reads the file at path once, from start to end through a fixed buffer (the
// memory used does not grow with the file), and feeds every kind asked for in
// kinds (bit 1 << DigestKind) from the same bytes. Each asked kind's digest is
// written to hex[kind] in lower-case hex (CRC-32 as zip and SFV files write
// it: 8 digits); the other entries are left as they were. cancel is checked
// before every buffer, and progress (when set) is called after every buffer
// with the bytes read so far, on this thread. False on failure, with why set
// and hex untouched: Missing, Denied, IsFolder, Unreadable (a read error, or a
// file that is not a regular one), Cancelled.
bool DigestFile(const std::string& path, uint8_t kinds, const std::atomic<bool>& cancel,
                const std::function<void(uint64_t bytes)>& progress, std::array<std::string, kDigestKinds>& hex,
                FactFailure& why);
