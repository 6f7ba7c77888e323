// The texts of a file's facts in the template: a size in bytes or readable
// units, a time in ISO 8601 or in a format of the user's. Plain ASCII, the
// decimal point always '.', whatever the locale: a size or a date must never
// break a CSV line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileFacts.h"

// Exact bytes ("1536"), or readable in units of 1024 (B KiB MiB GiB TiB) or
// of 1000 (B kB MB GB TB).
enum class SizeStyle : uint8_t { Bytes, Iec, Si };

// The most bytes PutSize writes.
constexpr size_t kMostSizeText = 24;

// Writes size at `at` and returns the end of it. Readable: the value in the
// largest unit that keeps it at 1 or more (TiB or TB at most), rounded half
// up to one decimal, or to a whole number from 10 up; a value that rounds to
// 1024 (1000) is written in the next unit; bytes never have decimals. Exact
// integer arithmetic, right up to UINT64_MAX.
char* PutSize(char* at, uint64_t size, SizeStyle style);
std::string SizeText(uint64_t size, SizeStyle style);

// ISO 8601 as a time format: "2026-12-13T10:43:14+01:00", or "...Z" in UTC.
// "%:" is the offset written that way; a user's format cannot hold it.
constexpr std::string_view kIsoTimeFormat = "%Y-%m-%dT%H:%M:%S%:";

// The most bytes PutTime writes for format.
size_t TimeRoom(std::string_view format);

// Writes time in format at `at` and returns the end of it. format holds
// literals and the conversions %Y (4 digits at least) %m %d %H %M %S (2)
// %j (the day of the year, 3) %z (+0100, +0000 in UTC) %% and %: (above),
// as the template reader checked them. The fields are written as they are:
// no zone arithmetic, no range check.
char* PutTime(char* at, const CivilTime& time, std::string_view format);
std::string TimeText(const CivilTime& time, std::string_view format);
