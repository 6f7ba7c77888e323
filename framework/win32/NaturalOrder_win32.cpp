// Natural order through the shell's own comparison, StrCmpLogicalW, the one
// Explorer sorts by. Wine's takes a run of digits for a 32-bit number, so it
// misorders numbers of 2^31 and more; Windows has compared long runs by value
// since XP SP1. So where either name holds a number of ten significant digits
// or more, the two names are compared with each such number replaced by a
// stand-in of ten digits below 2^31 (1,000,000,000 plus its place among the
// long numbers of both names), its leading zeros kept: every number then
// compares with every other as its value does, and everything else is left
// to the system as it was.
#include "framework/win32/Win32.h"

#include <shlwapi.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/NaturalOrder.h"
#include "framework/win32/NaturalOrder_win32.h"
#include "framework/win32/Utf16.h"

namespace {

// Numbers below this many significant digits are below 10^9 < 2^31.
constexpr size_t kLongNumber = 10;
constexpr unsigned kFirstStandIn = 1000000000u;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A long number's significant digits [first, end) in its name.
struct LongNumber {
    size_t first, end;
};

void FindLongNumbers(const std::wstring& name, std::vector<LongNumber>& found) {
    found.clear();
    for (size_t i = 0; i < name.size();) {
        if (!IsDigit(name[i])) {
            ++i;
            continue;
        }
        size_t first = i;
        while (first < name.size() && name[first] == L'0') ++first;
        size_t end = first;
        while (end < name.size() && IsDigit(name[end])) ++end;
        if (end - first >= kLongNumber) found.push_back({first, end});
        i = end;
    }
}

bool HasLongNumber(const std::wstring& name) {
    size_t digits = 0;
    bool significant = false;
    for (wchar_t c : name) {
        if (!IsDigit(c)) {
            digits = 0;
            significant = false;
        } else if (significant || c != L'0') {
            significant = true;
            if (++digits >= kLongNumber) return true;
        }
    }
    return false;
}

// Orders significant digits by value: more digits, larger number.
bool ValueLess(std::wstring_view a, std::wstring_view b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// The name with each long number replaced by its stand-in among values.
std::wstring WithStandIns(const std::wstring& name, const std::vector<LongNumber>& numbers,
                          const std::vector<std::wstring_view>& values) {
    std::wstring out;
    out.reserve(name.size());
    size_t at = 0;
    for (const LongNumber& n : numbers) {
        const std::wstring_view value(name.data() + n.first, n.end - n.first);
        const size_t place = std::lower_bound(values.begin(), values.end(), value, ValueLess) - values.begin();
        out.append(name, at, n.first - at);
        out += std::to_wstring(kFirstStandIn + place);
        at = n.end;
    }
    out.append(name, at, std::wstring::npos);
    return out;
}

int CompareWithStandIns(const std::wstring& a, const std::wstring& b) {
    std::vector<LongNumber> inA, inB;
    FindLongNumbers(a, inA);
    FindLongNumbers(b, inB);
    std::vector<std::wstring_view> values;
    values.reserve(inA.size() + inB.size());
    for (const LongNumber& n : inA) values.emplace_back(a.data() + n.first, n.end - n.first);
    for (const LongNumber& n : inB) values.emplace_back(b.data() + n.first, n.end - n.first);
    std::sort(values.begin(), values.end(), ValueLess);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return Sign(::StrCmpLogicalW(WithStandIns(a, inA, values).c_str(), WithStandIns(b, inB, values).c_str()));
}

int Compare(const std::wstring& a, bool aLong, const std::wstring& b, bool bLong) {
    if (!aLong && !bLong) return Sign(::StrCmpLogicalW(a.c_str(), b.c_str()));
    return CompareWithStandIns(a, b);
}

struct Cancelled {};

}  // namespace

int CompareWideNamesNaturally(const std::wstring& a, const std::wstring& b) {
    return Compare(a, HasLongNumber(a), b, HasLongNumber(b));
}

bool RankWideNamesNaturally(const std::wstring* names, size_t count, uint32_t* ranks, const std::atomic<bool>* cancel) {
    if (count > UINT32_MAX) throw std::length_error("too many names to rank");
    std::vector<char> isLong(count);
    for (size_t i = 0; i < count; ++i) isLong[i] = HasLongNumber(names[i]);
    const auto compare = [&](uint32_t a, uint32_t b) { return Compare(names[a], isLong[a], names[b], isLong[b]); };
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    uint32_t calls = 0;
    try {
        // A merge sort: fewer calls of the system's comparison than a quicksort,
        // and safe even if that comparison were not a consistent order.
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            if (cancel && (++calls & 1023) == 0 && cancel->load(std::memory_order_relaxed)) throw Cancelled{};
            return compare(a, b) < 0;
        });
    } catch (const Cancelled&) {
        return false;
    }
    uint32_t rank = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && compare(order[k - 1], order[k]) != 0) ++rank;
        ranks[order[k]] = rank;
    }
    return true;
}

int CompareNamesNaturally(std::string_view a, std::string_view b) {
    return CompareWideNamesNaturally(Widen(a), Widen(b));
}

bool RankNamesNaturally(const std::string_view* names, size_t count, uint32_t* ranks, const std::atomic<bool>* cancel) {
    std::vector<std::wstring> wide;
    wide.reserve(count);
    for (size_t i = 0; i < count; ++i) wide.push_back(Widen(names[i]));
    return RankWideNamesNaturally(wide.data(), count, ranks, cancel);
}

bool SortNamesNaturally(const std::string_view* names, size_t count, uint32_t* order, const std::atomic<bool>* cancel) {
    std::vector<uint32_t> ranks(count);
    if (!RankNamesNaturally(names, count, ranks.data(), cancel)) return false;
    std::iota(order, order + count, 0u);
    std::sort(order, order + count,
              [&](uint32_t a, uint32_t b) { return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : names[a] < names[b]; });
    return true;
}
