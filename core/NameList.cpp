// Names in blocks that grow from 4 KiB to 1 MiB: a drop of three names costs
// little, and a list of millions wastes at most the unused end of each block.
#include "core/NameList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kFirstBlock = 4096;
constexpr size_t kLargestBlock = size_t{1} << 20;

}  // namespace

void NameList::Add(std::string_view name) {
    if (name.size() >= UINT32_MAX) throw std::length_error("name too long for a name list");
    if (m_where.size() == m_where.capacity()) m_where.reserve(m_where.empty() ? 16 : m_where.size() * 2);
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < name.size()) {
        if (m_blocks.size() >= UINT32_MAX) throw std::length_error("too many names for a name list");
        const size_t next = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().capacity * 2, kLargestBlock);
        Block block;
        block.capacity = std::max(next, name.size());
        block.bytes.reset(new char[block.capacity]);
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    if (!name.empty()) std::memcpy(block.bytes.get() + block.used, name.data(), name.size());
    m_where.push_back({static_cast<uint32_t>(m_blocks.size() - 1), static_cast<uint32_t>(block.used)});
    block.used += name.size();
}

std::string_view NameList::operator[](size_t i) const {
    const Where at = m_where[i];
    const Block& block = m_blocks[at.block];
    // A name ends where the next one in its block begins, or at the block's end.
    const size_t end = i + 1 < m_where.size() && m_where[i + 1].block == at.block ? m_where[i + 1].offset : block.used;
    return {block.bytes.get() + at.offset, end - at.offset};
}

void NameList::Truncate(size_t count) {
    if (count >= m_where.size()) return;
    const Where at = m_where[count];
    m_blocks.resize(at.block + 1);
    m_blocks.back().used = at.offset;
    m_where.resize(count);
}

void NameList::Clear() {
    m_blocks.clear();
    m_where.clear();
}

size_t NameList::MemoryBytes() const {
    size_t bytes = m_where.capacity() * sizeof(Where) + m_blocks.capacity() * sizeof(Block);
    for (const Block& block : m_blocks) bytes += block.capacity;
    return bytes;
}
