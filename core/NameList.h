// Many names kept compactly: their bytes in a few large blocks and, for each
// name, where it begins. A walk of a big tree can list millions of names; a
// std::string each would cost a header and an allocation apiece.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

class NameList {
public:
    NameList() = default;
    NameList(NameList&&) noexcept = default;
    NameList& operator=(NameList&&) noexcept = default;
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;

    // Appends a copy of name. Throws std::bad_alloc (or std::length_error for a
    // name of 4 GiB or more), leaving the list as it was.
    void Add(std::string_view name);

    size_t Size() const { return m_where.size(); }
    bool Empty() const { return m_where.empty(); }

    // The i-th name; valid until the list is cleared, truncated below i+1 or destroyed.
    std::string_view operator[](size_t i) const;

    // Keeps the first count names and forgets the rest (a cancelled walk's).
    void Truncate(size_t count);
    void Clear();

    // The memory the list holds, blocks and index together.
    size_t MemoryBytes() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator(const NameList* list, size_t i) : m_list(list), m_i(i) {}
        std::string_view operator*() const { return (*m_list)[m_i]; }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_i == other.m_i; }
        bool operator!=(const const_iterator& other) const { return m_i != other.m_i; }

    private:
        const NameList* m_list;
        size_t m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Size()}; }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
        size_t used = 0;
    };
    // A name never straddles two blocks: it lies at offset in block.
    struct Where {
        uint32_t block;
        uint32_t offset;
    };

    std::vector<Block> m_blocks;
    std::vector<Where> m_where;
};
