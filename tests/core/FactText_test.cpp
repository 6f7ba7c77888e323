// Sizes and times as the template writes them: the readable sizes at every
// rounding boundary and at the largest size, and times in formats.
#include "core/FactText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(SizeText, ReadableSizes) {
    const struct {
        uint64_t size;
        std::string iec, si;
    } rows[] = {
        {0, "0 B", "0 B"},
        {1, "1 B", "1 B"},
        {999, "999 B", "999 B"},
        {1000, "1000 B", "1.0 kB"},
        {1023, "1023 B", "1.0 kB"},
        {1024, "1.0 KiB", "1.0 kB"},
        {1279, "1.2 KiB", "1.3 kB"},
        {1280, "1.3 KiB", "1.3 kB"},  // 1.25 KiB: half up
        {1449, "1.4 KiB", "1.4 kB"},
        {1450, "1.4 KiB", "1.5 kB"},  // 1.45 kB: half up
        {1536, "1.5 KiB", "1.5 kB"},
        {9949, "9.7 KiB", "9.9 kB"},
        {9950, "9.7 KiB", "10 kB"},  // 9.95 kB rounds to 10: a whole number
        {10188, "9.9 KiB", "10 kB"},
        {10189, "10 KiB", "10 kB"},
        {10239, "10 KiB", "10 kB"},
        {10751, "10 KiB", "11 kB"},
        {10752, "11 KiB", "11 kB"},  // 10.5 KiB: half up
        {999499, "976 KiB", "999 kB"},
        {999500, "976 KiB", "1.0 MB"},  // 999.5 kB rounds to 1000: the next unit
        {1048063, "1023 KiB", "1.0 MB"},
        {1048064, "1.0 MiB", "1.0 MB"},  // 1023.5 KiB rounds to 1024: the next unit
        {1048575, "1.0 MiB", "1.0 MB"},
        {1048576, "1.0 MiB", "1.0 MB"},
        {1073741823, "1.0 GiB", "1.1 GB"},
        {999499999999, "931 GiB", "999 GB"},
        {999500000000, "931 GiB", "1.0 TB"},
        {1099511627776, "1.0 TiB", "1.1 TB"},
        {1125899906842623, "1024 TiB", "1126 TB"},  // no unit past TiB and TB
        {UINT64_MAX, "16777216 TiB", "18446744 TB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(SizeText(row.size, SizeStyle::Iec), row.iec);
        EXPECT_EQ(SizeText(row.size, SizeStyle::Si), row.si);
    }
}

// The fields are written as the platform gave them: no zone arithmetic.
TEST(TimeText, FieldsAsGiven) {
    const struct {
        CivilTime time;
        std::string format, expected;
    } rows[] = {
        {{2026, 12, 13, 10, 43, 14, 347, 60, false}, std::string(kIsoTimeFormat), "2026-12-13T10:43:14+01:00"},
        {{2026, 12, 13, 9, 43, 14, 347, 0, true}, std::string(kIsoTimeFormat), "2026-12-13T09:43:14Z"},
        {{2026, 1, 2, 3, 4, 5, 2, 0, false}, std::string(kIsoTimeFormat), "2026-01-02T03:04:05+00:00"},
        {{987, 1, 2, 3, 4, 5, 2, -330, false}, std::string(kIsoTimeFormat), "0987-01-02T03:04:05-05:30"},
        {{10000, 12, 31, 23, 59, 60, 366, 840, false}, "%Y %j %S %z", "10000 366 60 +1400"},
        {{-1, 1, 1, 0, 0, 0, 1, -720, false}, "%Y%%%z", "-0001%-1200"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(TimeText(row.time, row.format), row.expected);
    }
}

}  // namespace
