// Natural order through Qt's collator (ICU): the user's locale in numeric
// mode at secondary strength, so that case is ignored and accents count only
// where the letters are otherwise the same. Names of printable ASCII, nearly
// every name in practice, are ranked by weights read off that same collator
// once, checked against it on every pair of characters before they are used:
// sort keys cost more than listing a folder.
#include "framework/NaturalOrder.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/qt/NaturalOrder_qt.h"

namespace {

// The user's collation. Under the C locale (C.UTF-8, common in terminals,
// services and tests) Qt's collator compares code points, without numbers or
// case folding: the root collation, as English uses it, stands in.
QLocale CollationLocale() {
    const QLocale user;
    if (user.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return user;
}

QCollator MakeCollator() {
    QCollator collator(CollationLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}

// A QCollator is reentrant, not thread-safe: one per thread.
const QCollator& Collator() {
    thread_local const QCollator collator = MakeCollator();
    return collator;
}

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Thrown out of a sort when its cancel flag is seen set.
struct Cancelled {};

class CancelCheck {
public:
    explicit CancelCheck(const std::atomic<bool>* cancel) : m_cancel(cancel) {}
    void Tick() {
        if (m_cancel && (++m_count & 1023) == 0 && m_cancel->load(std::memory_order_relaxed)) throw Cancelled{};
    }

private:
    const std::atomic<bool>* m_cancel;
    uint32_t m_count = 0;
};

std::vector<uint32_t> Identity(size_t count) {
    if (count > UINT32_MAX) throw std::length_error("too many names to rank");
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

// Gives ranks from a sorted order: a new rank wherever a name sorts after the one before it.
template <class Less>
void AssignRanks(const std::vector<uint32_t>& order, uint32_t* ranks, Less less) {
    uint32_t rank = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && less(order[k - 1], order[k])) ++rank;
        ranks[order[k]] = rank;
    }
}

bool RankByCollator(const QCollator& collator, const std::string_view* names, size_t count, uint32_t* ranks,
                    const std::atomic<bool>* cancel) {
    CancelCheck check(cancel);
    try {
        std::vector<uint32_t> order = Identity(count);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            check.Tick();
            keys.push_back(collator.sortKey(ToQString(names[i])));
        }
        const auto less = [&](uint32_t a, uint32_t b) { return keys[a].compare(keys[b]) < 0; };
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            check.Tick();
            return less(a, b);
        });
        AssignRanks(order, ranks, less);
        return true;
    } catch (const Cancelled&) {
        return false;
    }
}

// ICU compares a run of up to this many significant digits as one number,
// and splits a longer one.
constexpr size_t kLongestNumber = 254;

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the collator makes of printable ASCII: one weight per character, and
// the place where every number sorts among them.
struct AsciiWeights {
    bool usable = false;
    uint8_t letter[128] = {};
    uint8_t number = 0;
};

// Appends name's key under w: a byte per character; for a number its place,
// its count of significant digits and those digits, so that keys compared
// bytewise order numbers by value and leading zeros count for nothing.
// False (key partly written) for a name the weights cannot rank.
bool AppendAsciiKey(std::string_view name, const AsciiWeights& w, std::string& key) {
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!IsPrintableAscii(c)) return false;
        if (!IsDigit(name[i])) {
            key.push_back(static_cast<char>(w.letter[c]));
            ++i;
            continue;
        }
        size_t end = i;
        while (end < name.size() && IsDigit(name[end])) ++end;
        size_t first = i;
        while (first < end && name[first] == '0') ++first;
        if (end - first > kLongestNumber) return false;
        key.push_back(static_cast<char>(w.number));
        key.push_back(static_cast<char>(end - first));
        key.append(name.data() + first, end - first);
        i = end;
    }
    return true;
}

int CompareKeys(std::string_view a, std::string_view b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Ranks names by their keys under w; false when a name has none (then ranks
// are untouched) or when cancelled.
bool RankByAsciiKeys(const AsciiWeights& w, const std::string_view* names, size_t count, uint32_t* ranks,
                     const std::atomic<bool>* cancel, bool* cancelled) {
    CancelCheck check(cancel);
    *cancelled = false;
    try {
        std::vector<uint32_t> order = Identity(count);
        size_t bytes = 0;
        for (size_t i = 0; i < count; ++i) bytes += names[i].size() + 2;
        std::string keys;
        keys.reserve(bytes);
        std::vector<size_t> ends(count);
        for (size_t i = 0; i < count; ++i) {
            check.Tick();
            if (!AppendAsciiKey(names[i], w, keys)) return false;
            ends[i] = keys.size();
        }
        const auto key = [&](uint32_t i) {
            const size_t begin = i == 0 ? 0 : ends[i - 1];
            return std::string_view(keys.data() + begin, ends[i] - begin);
        };
        const auto less = [&](uint32_t a, uint32_t b) { return CompareKeys(key(a), key(b)) < 0; };
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            check.Tick();
            return less(a, b);
        });
        AssignRanks(order, ranks, less);
        return true;
    } catch (const Cancelled&) {
        *cancelled = true;
        return false;
    }
}

// Strings on which the weights must rank exactly as the collator does: every
// pair of printable characters (a pair the collation takes as one letter, or
// a character weighed on another level, shows there), and numbers against
// each character and against each other, up to the longest.
std::vector<std::string> Probes() {
    std::vector<std::string> probes;
    for (int a = 0x20; a < 0x7F; ++a)
        for (int b = 0x20; b < 0x7F; ++b) probes.push_back({static_cast<char>(a), static_cast<char>(b)});
    for (int c = 0x20; c < 0x7F; ++c) {
        if (IsDigit(static_cast<char>(c))) continue;
        const std::string letter(1, static_cast<char>(c));
        for (const char* number : {"10", "007", "18446744073709551616"}) {
            probes.push_back(letter + number);
            probes.push_back(number + letter);
        }
    }
    for (const char* number :
         {"0", "00", "1", "01", "9", "10", "11", "99", "100", "a2b", "a10b", "a02b", "a1b1", "a01b2"})
        probes.push_back(number);
    probes.push_back("1" + std::string(kLongestNumber - 1, '0'));
    probes.push_back(std::string(kLongestNumber, '9'));
    probes.push_back(std::string(kLongestNumber - 1, '9'));
    probes.push_back("000" + std::string(kLongestNumber, '9'));
    return probes;
}

AsciiWeights ReadAsciiWeights() {
    const QCollator collator = MakeCollator();
    AsciiWeights w;
    // Each printable character other than a digit alone, and "0" standing for every number.
    std::vector<std::string> singles;
    for (int c = 0x20; c < 0x7F; ++c)
        if (!IsDigit(static_cast<char>(c))) singles.emplace_back(1, static_cast<char>(c));
    singles.emplace_back("0");
    const QCollatorSortKey nothing = collator.sortKey(QString());
    for (const std::string& s : singles)
        if (collator.sortKey(ToQString(s)).compare(nothing) == 0) return w;  // an ignored character: no weights
    std::vector<std::string_view> views(singles.begin(), singles.end());
    std::vector<uint32_t> ranks(views.size());
    RankByCollator(collator, views.data(), views.size(), ranks.data(), nullptr);
    for (size_t i = 0; i < singles.size(); ++i) {
        const uint8_t weight = static_cast<uint8_t>(ranks[i] + 1);
        if (singles[i] == "0")
            w.number = weight;
        else
            w.letter[static_cast<unsigned char>(singles[i][0])] = weight;
    }

    const std::vector<std::string> probes = Probes();
    views.assign(probes.begin(), probes.end());
    std::vector<uint32_t> expected(views.size()), got(views.size());
    RankByCollator(collator, views.data(), views.size(), expected.data(), nullptr);
    bool cancelled = false;
    w.usable = RankByAsciiKeys(w, views.data(), views.size(), got.data(), nullptr, &cancelled) && got == expected;
    return w;
}

const AsciiWeights& Weights() {
    static const AsciiWeights weights = ReadAsciiWeights();
    return weights;
}

}  // namespace

int CompareNamesNaturally(std::string_view a, std::string_view b) {
    const AsciiWeights& w = Weights();
    if (w.usable) {
        thread_local std::string keyA, keyB;
        keyA.clear();
        keyB.clear();
        if (AppendAsciiKey(a, w, keyA) && AppendAsciiKey(b, w, keyB)) return CompareKeys(keyA, keyB);
    }
    const int c = Collator().compare(ToQString(a), ToQString(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool RankNamesNaturally(const std::string_view* names, size_t count, uint32_t* ranks, const std::atomic<bool>* cancel) {
    const AsciiWeights& w = Weights();
    if (w.usable) {
        bool cancelled = false;
        if (RankByAsciiKeys(w, names, count, ranks, cancel, &cancelled)) return true;
        if (cancelled) return false;
    }
    return RankByCollator(Collator(), names, count, ranks, cancel);
}

bool RankNamesByCollator(const std::string_view* names, size_t count, uint32_t* ranks,
                         const std::atomic<bool>* cancel) {
    return RankByCollator(Collator(), names, count, ranks, cancel);
}

bool NaturalOrderHasAsciiWeights() { return Weights().usable; }

std::string NaturalOrderLocaleName() { return CollationLocale().name().toStdString(); }
