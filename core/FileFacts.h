// What a template can show of a file beyond its name: its size, its times and
// the digests of its content, as the platform reads them, and what a compiled
// template asks for. The core only formats these values; it reads no file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class DigestKind : uint8_t { Md5, Sha1, Sha256, Sha512, Crc32 };
constexpr size_t kDigestKinds = 5;

// The bit of a digest kind in FactsNeeded::digests.
constexpr uint8_t DigestBit(DigestKind kind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }

// A moment as the platform reads it: whole seconds since 1970-01-01 UTC
// (negative before), and the nanoseconds past them.
struct FileInstant {
    int64_t seconds;
    uint32_t nanoseconds;
};

// A moment as a calendar shows it, in local time (offsetMinutes east of UTC, the zone's
// rule for that date) or in UTC (offsetMinutes 0, utc true). Whole seconds.
struct CivilTime {
    int32_t year;
    int month, day, hour, minute, second;
    int dayOfYear;  // 1 for January 1st
    int offsetMinutes;
    bool utc;
};

// The facts a template asks of one file; only those asked for are set.
struct FileFacts {
    uint64_t size = 0;  // bytes; a folder's: its files' total, all levels down
    CivilTime modifiedLocal{}, modifiedUtc{};
    CivilTime createdLocal{}, createdUtc{};
    std::array<std::string, kDigestKinds> digests;  // lower-case hex, by DigestKind
};

// What a compiled template needs beyond the name (CompiledTemplate::Needs()).
struct FactsNeeded {
    bool size = false, modified = false, created = false;  // local and UTC both come together
    uint8_t digests = 0;                                   // bit (1 << DigestKind)
    bool relative = false;                                 // the 'r' part: the drop's common folder

    // Size, times or digests: the file must be examined.
    bool AnyStatus() const { return size || modified || created || digests != 0; }
    bool Digest(DigestKind kind) const { return (digests & DigestBit(kind)) != 0; }
};
