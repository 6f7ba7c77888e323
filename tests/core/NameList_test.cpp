// The compact name list: names come back as they went in, across blocks and
// past the largest block, and truncating forgets exactly the names after.
#include "core/NameList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const NameList& list) {
    std::vector<std::string> names;
    for (std::string_view name : list) names.emplace_back(name);
    return names;
}

TEST(NameList, KeepsNamesInOrderAcrossBlocks) {
    NameList list;
    std::vector<std::string> expected;
    // Enough names to fill many blocks, with an empty one, one longer than the
    // largest block and one that is not UTF-8.
    for (int i = 0; i < 40000; ++i) expected.push_back("/home/user/photos/IMG_" + std::to_string(i) + ".jpg");
    expected.insert(expected.begin() + 5, "");
    expected.insert(expected.begin() + 17000, std::string(3 << 20, 'x'));
    expected.push_back(std::string("\xff\xfe", 2));
    for (const std::string& name : expected) list.Add(name);
    ASSERT_EQ(list.Size(), expected.size());
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(list[17000].size(), size_t{3} << 20);
}

TEST(NameList, HoldsLittleMoreThanTheNames) {
    NameList list;
    size_t bytes = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string name =
            "C:\\Data\\project\\src\\module" + std::to_string(i % 97) + "\\file" + std::to_string(i) + ".cpp";
        bytes += name.size();
        list.Add(name);
    }
    // The bytes, a slack of about one block, and eight bytes a name (with
    // the index's doubling, up to sixteen).
    EXPECT_LE(list.MemoryBytes(), bytes + (size_t{2} << 20) + 16 * list.Size());
}

TEST(NameList, TruncateForgetsTheNamesAfter) {
    NameList list;
    for (int i = 0; i < 3000; ++i) list.Add("name" + std::to_string(i) + std::string(i % 700, 'p'));
    const std::vector<std::string> all = Names(list);
    for (size_t keep : {size_t{2999}, size_t{1500}, size_t{1}, size_t{0}}) {
        list.Truncate(keep);
        ASSERT_EQ(list.Size(), keep);
        EXPECT_EQ(Names(list), std::vector<std::string>(all.begin(), all.begin() + keep));
    }
    list.Add("after");
    list.Add("more");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"after", "more"}));
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
