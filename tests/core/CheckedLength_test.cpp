// Sums of text lengths: exact up to the limit, a length error past it, and
// never a wrapped-around small sum.
#include "core/CheckedLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

TEST(AddLength, SumsUpToTheLimit) {
    struct Row {
        size_t a, b, limit, sum;
    };
    const Row rows[] = {
        {0, 0, 0, 0},
        {3, 4, 7, 7},
        {0, 1073741823, 1073741823, 1073741823},  // the 32-bit program's longest string
        {SIZE_MAX - 1, 1, SIZE_MAX, SIZE_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " + " << row.b << " <= " << row.limit);
        EXPECT_EQ(AddLength(row.a, row.b, row.limit), row.sum);
    }
}

TEST(AddLength, ThrowsPastTheLimitInsteadOfWrapping) {
    struct Row {
        size_t a, b, limit;
    };
    const Row rows[] = {
        {3, 5, 7},
        {1073741823, 1, 1073741823},
        {1, 1073741823, 1073741823},
        {SIZE_MAX, 1, SIZE_MAX},                         // would wrap to 0
        {SIZE_MAX / 2 + 1, SIZE_MAX / 2 + 1, SIZE_MAX},  // would wrap to 0
        {8, 0, 7},                                       // already past the limit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " + " << row.b << " <= " << row.limit);
        EXPECT_THROW(AddLength(row.a, row.b, row.limit), std::length_error);
    }
}

}  // namespace
