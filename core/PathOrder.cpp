// Paths sorted as a tree: each distinct component is ranked once, the paths
// become nodes of a tree keyed by (parent, rank), so that components the
// order cannot tell apart share a node, and the tree's depth-first order,
// children by rank, is the paths' order. Memory stays near a few words per
// path and per distinct component, for the millions of names a walk can give.
#include "core/PathOrder.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace {

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

// Calls fn with each component of path, from the first.
template <class Fn>
void ForEachComponent(std::string_view path, NameRules rules, Fn&& fn) {
    size_t begin = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i], rules)) {
            fn(path.substr(begin, i - begin));
            begin = i + 1;
        }
    }
}

uint32_t CheckedCount(size_t count) {
    if (count >= UINT32_MAX) throw std::length_error("too many paths to sort");
    return static_cast<uint32_t>(count);
}

size_t TableSizeFor(size_t items) {
    size_t size = 16;
    while (size < items * 2) size *= 2;
    return size;
}

// The distinct components, each with an id in order of first appearance.
class ComponentTable {
public:
    uint32_t Intern(std::string_view component) {
        if ((m_names.size() + 1) * 2 > m_slots.size()) Grow();
        size_t slot = Hash(component) & (m_slots.size() - 1);
        while (m_slots[slot] != 0) {
            const uint32_t id = m_slots[slot] - 1;
            if (m_names[id] == component) return id;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        const uint32_t id = CheckedCount(m_names.size());
        m_names.push_back(component);
        m_slots[slot] = id + 1;
        return id;
    }
    // The id of a component interned before.
    uint32_t Find(std::string_view component) const {
        size_t slot = Hash(component) & (m_slots.size() - 1);
        while (m_names[m_slots[slot] - 1] != component) slot = (slot + 1) & (m_slots.size() - 1);
        return m_slots[slot] - 1;
    }
    const std::vector<std::string_view>& Names() const { return m_names; }

private:
    static size_t Hash(std::string_view s) { return std::hash<std::string_view>()(s); }
    void Grow() {
        std::vector<uint32_t> slots(TableSizeFor(m_names.size() + 1));
        for (uint32_t id = 0; id < m_names.size(); ++id) {
            size_t slot = Hash(m_names[id]) & (slots.size() - 1);
            while (slots[slot] != 0) slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = id + 1;
        }
        m_slots.swap(slots);
    }

    std::vector<std::string_view> m_names;
    std::vector<uint32_t> m_slots;  // id + 1, or 0 for a free slot
};

// The paths as a tree: node 0 is above every path's first component.
class PathTree {
public:
    // Ranks the components of paths and threads every path into the tree.
    bool Build(const NameList& paths, NameRules rules, RankNamesFunction rank, const std::atomic<bool>* cancel) {
        const uint32_t count = CheckedCount(paths.Size());
        ComponentTable components;
        for (uint32_t i = 0; i < count; ++i) {
            if (cancel && (i & 4095) == 0 && cancel->load(std::memory_order_relaxed)) return false;
            ForEachComponent(paths[i], rules, [&](std::string_view c) { components.Intern(c); });
        }
        std::vector<uint32_t> ranks(components.Names().size());
        if (!rank(components.Names().data(), ranks.size(), ranks.data(), cancel)) return false;

        m_parent.assign(1, 0);
        m_rank.assign(1, 0);
        m_slots.assign(TableSizeFor(count + 1), 0);
        m_leaf.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            if (cancel && (i & 4095) == 0 && cancel->load(std::memory_order_relaxed)) return false;
            uint32_t node = 0;
            ForEachComponent(paths[i], rules,
                             [&](std::string_view c) { node = Child(node, ranks[components.Find(c)]); });
            m_leaf[i] = node;
        }
        return true;
    }

    uint32_t Leaf(size_t path) const { return m_leaf[path]; }
    size_t Nodes() const { return m_parent.size(); }
    uint32_t Parent(uint32_t node) const { return m_parent[node]; }

    // Each node's place in the depth-first order, children by rank: a path's
    // node comes before the nodes of the paths below it.
    std::vector<uint32_t> Preorder() const {
        const size_t nodes = m_parent.size();
        std::vector<uint32_t> first(nodes + 1, 0);  // children of n: children[first[n] .. first[n+1])
        for (size_t n = 1; n < nodes; ++n) ++first[m_parent[n] + 1];
        std::partial_sum(first.begin(), first.end(), first.begin());
        std::vector<uint32_t> children(nodes > 0 ? nodes - 1 : 0);
        {
            std::vector<uint32_t> next(first.begin(), first.end() - 1);
            for (uint32_t n = 1; n < nodes; ++n) children[next[m_parent[n]]++] = n;
        }
        for (size_t n = 0; n < nodes; ++n)
            std::sort(children.begin() + first[n], children.begin() + first[n + 1],
                      [&](uint32_t a, uint32_t b) { return m_rank[a] < m_rank[b]; });
        std::vector<uint32_t> place(nodes);
        std::vector<uint32_t> stack{0};
        uint32_t counter = 0;
        while (!stack.empty()) {
            const uint32_t n = stack.back();
            stack.pop_back();
            place[n] = counter++;
            for (uint32_t k = first[n + 1]; k > first[n]; --k) stack.push_back(children[k - 1]);
        }
        return place;
    }

private:
    // The child of parent with that rank, made if new.
    uint32_t Child(uint32_t parent, uint32_t rank) {
        if (m_parent.size() * 2 >= m_slots.size()) Grow();
        size_t slot = Hash(parent, rank) & (m_slots.size() - 1);
        while (m_slots[slot] != 0) {
            const uint32_t node = m_slots[slot] - 1;
            if (m_parent[node] == parent && m_rank[node] == rank) return node;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        const uint32_t node = CheckedCount(m_parent.size());
        m_parent.push_back(parent);
        m_rank.push_back(rank);
        m_slots[slot] = node + 1;
        return node;
    }
    static size_t Hash(uint32_t parent, uint32_t rank) {
        uint64_t h = (uint64_t{parent} << 32 | rank) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    void Grow() {
        std::vector<uint32_t> slots(m_slots.size() * 2);
        for (uint32_t node = 1; node < m_parent.size(); ++node) {
            size_t slot = Hash(m_parent[node], m_rank[node]) & (slots.size() - 1);
            while (slots[slot] != 0) slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = node + 1;
        }
        m_slots.swap(slots);
    }

    std::vector<uint32_t> m_parent, m_rank;  // per node
    std::vector<uint32_t> m_slots;           // node + 1 by (parent, rank), or 0
    std::vector<uint32_t> m_leaf;            // per path
};

// Stable counting sort of count items by key (below keys).
template <class Key>
std::vector<uint32_t> OrderByKey(size_t count, size_t keys, Key key) {
    std::vector<uint32_t> start(keys + 1, 0);
    for (size_t i = 0; i < count; ++i) ++start[key(i) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i) order[start[key(i)]++] = static_cast<uint32_t>(i);
    return order;
}

}  // namespace

bool SortPaths(const NameList& paths, NameRules rules, RankNamesFunction rank, std::vector<uint32_t>& order,
               const std::atomic<bool>* cancel) {
    PathTree tree;
    if (!tree.Build(paths, rules, rank, cancel)) return false;
    const std::vector<uint32_t> place = tree.Preorder();
    order = OrderByKey(paths.Size(), tree.Nodes(), [&](size_t i) { return place[tree.Leaf(i)]; });
    return true;
}

bool SortDrop(const NameList& dropped, const std::vector<size_t>& ends, const NameList& listed, NameRules rules,
              RankNamesFunction rank, std::vector<uint32_t>& order, const std::atomic<bool>* cancel) {
    const size_t items = dropped.Size();
    const auto begin = [&](size_t i) { return i == 0 ? size_t{0} : ends[i - 1]; };
    PathTree tree;
    if (!tree.Build(dropped, rules, rank, cancel)) return false;

    // How many dropped names that add something lie at or below each node.
    std::vector<uint32_t> below(tree.Nodes(), 0);
    for (size_t i = 0; i < items; ++i)
        if (ends[i] > begin(i)) ++below[tree.Leaf(i)];
    for (size_t n = tree.Nodes(); n-- > 1;) below[tree.Parent(static_cast<uint32_t>(n))] += below[n];
    for (size_t i = 0; i < items; ++i) {
        const bool itself = ends[i] - begin(i) == 1 && listed[begin(i)] == dropped[i];
        if (ends[i] > begin(i) && !itself && below[tree.Leaf(i)] > 1)
            return SortPaths(listed, rules, rank, order, cancel);
    }

    const std::vector<uint32_t> place = tree.Preorder();
    const std::vector<uint32_t> byPlace =
        OrderByKey(items, tree.Nodes(), [&](size_t i) { return place[tree.Leaf(i)]; });
    order.clear();
    order.reserve(listed.Size());
    for (uint32_t i : byPlace)
        for (size_t k = begin(i); k < ends[i]; ++k) order.push_back(static_cast<uint32_t>(k));
    return true;
}
