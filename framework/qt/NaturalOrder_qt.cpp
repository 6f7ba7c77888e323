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
// bytewise order numbers by value and leading zeros count for nothing. A key
// is at most two bytes longer than twice the name. False (key partly
// written) for a name the weights cannot rank.
bool AppendAsciiKey(std::string_view name, const AsciiWeights& w, std::string& key) {
    const size_t at = key.size();
    key.resize(at + 2 * name.size() + 2);
    char* out = key.data() + at;
    const char* in = name.data();
    const char* const end = in + name.size();
    while (in < end) {
        const unsigned char c = static_cast<unsigned char>(*in);
        if (!IsPrintableAscii(c)) return false;
        if (!IsDigit(*in)) {
            *out++ = static_cast<char>(w.letter[c]);
            ++in;
            continue;
        }
        while (in < end && *in == '0') ++in;
        const char* first = in;
        while (in < end && IsDigit(*in)) ++in;
        const size_t digits = static_cast<size_t>(in - first);
        if (digits > kLongestNumber) return false;
        *out++ = static_cast<char>(w.number);
        *out++ = static_cast<char>(digits);
        std::memcpy(out, first, digits);
        out += digits;
    }
    key.resize(static_cast<size_t>(out - key.data()));
    return true;
}

int CompareKeys(std::string_view a, std::string_view b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A name's key where a sort reaches it quickly: its first eight bytes as one
// number (big-endian, zeros after a shorter key, which no longer key
// continues with a zero byte), the whole key in the keys buffer.
struct KeyRef {
    uint64_t head;
    size_t begin;
    uint32_t length;  // kNoKey for a name the weights cannot rank
    uint32_t name;
};

constexpr uint32_t kNoKey = UINT32_MAX;

// The keys and their references of this thread's last sort, kept for the
// next one (a walk sorts folder after folder), unless they grew large.
struct KeyBuffers {
    std::string keys;
    std::vector<KeyRef> refs;
    void Trim() {
        if (keys.capacity() > (1u << 20)) std::string().swap(keys);
        if (refs.capacity() > (1u << 16)) std::vector<KeyRef>().swap(refs);
    }
};

KeyBuffers& Buffers() {
    thread_local KeyBuffers buffers;
    return buffers;
}

// Sorts refs by compare (names it finds equal by their bytes, where byBytes),
// then gives each name its place in order and its rank in ranks (either may
// be null).
template <class Compare>
void SortRefs(std::vector<KeyRef>& refs, const std::string_view* names, bool byBytes, CancelCheck& check,
              Compare compare, uint32_t* order, uint32_t* ranks) {
    std::sort(refs.begin(), refs.end(), [&](const KeyRef& a, const KeyRef& b) {
        check.Tick();
        const int c = compare(a, b);
        if (c != 0) return c < 0;
        return byBytes && names[a.name] < names[b.name];
    });
    uint32_t rank = 0;
    for (size_t k = 0; k < refs.size(); ++k) {
        if (order) order[k] = refs[k].name;
        if (ranks) {
            if (k > 0 && compare(refs[k - 1], refs[k]) != 0) ++rank;
            ranks[refs[k].name] = rank;
        }
    }
}

const AsciiWeights& Weights();

size_t Log2(size_t n) {
    size_t log = 1;
    while (n >>= 1) ++log;
    return log;
}

// Sorts names in natural order for SortNamesNaturally and RankNamesNaturally:
// by the ASCII weights where every name has them; where a few names have not
// (names beyond ASCII are rarely more than a few in a folder), by the weights
// between two names that have them and by the collator wherever one has not,
// which is the same order; otherwise by the collator's sort keys. False when
// cancelled.
bool SortNames(const std::string_view* names, size_t count, bool byBytes, const std::atomic<bool>* cancel,
               uint32_t* order, uint32_t* ranks) {
    if (count > UINT32_MAX) throw std::length_error("too many names to sort");
    const AsciiWeights& w = Weights();
    KeyBuffers& b = Buffers();
    CancelCheck check(cancel);
    try {
        b.keys.clear();
        b.refs.clear();
        b.refs.reserve(count);
        size_t withoutKey = 0;
        for (size_t i = 0; i < count; ++i) {
            check.Tick();
            const size_t begin = b.keys.size();
            if (!w.usable || !AppendAsciiKey(names[i], w, b.keys)) {
                b.keys.resize(begin);
                b.refs.push_back({0, begin, kNoKey, static_cast<uint32_t>(i)});
                ++withoutKey;
                continue;
            }
            const size_t length = b.keys.size() - begin;
            uint64_t head = 0;
            for (size_t k = 0; k < 8; ++k)
                head = head << 8 | (k < length ? static_cast<unsigned char>(b.keys[begin + k]) : 0u);
            b.refs.push_back({head, begin, static_cast<uint32_t>(length), static_cast<uint32_t>(i)});
        }
        const char* keys = b.keys.data();
        const auto byKey = [keys](const KeyRef& x, const KeyRef& y) {
            if (x.head != y.head) return x.head < y.head ? -1 : 1;
            return CompareKeys({keys + x.begin, x.length}, {keys + y.begin, y.length});
        };
        if (withoutKey == 0) {
            SortRefs(b.refs, names, byBytes, check, byKey, order, ranks);
        } else if (withoutKey * Log2(count) <= count) {
            // Each name without a key meets about 2 log2(count) others in the
            // sort; sort keys for all cost more until about one in log2(count).
            std::vector<QString> texts(count);
            const auto text = [&](uint32_t i) -> const QString& {
                if (texts[i].isNull()) texts[i] = ToQString(names[i]);
                return texts[i];
            };
            const QCollator& collator = Collator();
            SortRefs(
                b.refs, names, byBytes, check,
                [&](const KeyRef& x, const KeyRef& y) {
                    if (x.length != kNoKey && y.length != kNoKey) return byKey(x, y);
                    const int c = collator.compare(text(x.name), text(y.name));
                    return c < 0 ? -1 : c > 0 ? 1 : 0;
                },
                order, ranks);
        } else {
            const QCollator& collator = Collator();
            std::vector<QCollatorSortKey> sortKeys;
            sortKeys.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                check.Tick();
                sortKeys.push_back(collator.sortKey(ToQString(names[i])));
            }
            SortRefs(
                b.refs, names, byBytes, check,
                [&](const KeyRef& x, const KeyRef& y) { return sortKeys[x.name].compare(sortKeys[y.name]); }, order,
                ranks);
        }
        b.Trim();
        return true;
    } catch (const Cancelled&) {
        b.Trim();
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
        probes.emplace_back(number);
    probes.emplace_back("1" + std::string(kLongestNumber - 1, '0'));
    probes.emplace_back(kLongestNumber, '9');
    probes.emplace_back(kLongestNumber - 1, '9');
    probes.emplace_back("000" + std::string(kLongestNumber, '9'));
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
    std::string keys;
    std::vector<std::string> probeKeys;
    for (std::string_view probe : views) {
        keys.clear();
        if (!AppendAsciiKey(probe, w, keys)) return w;
        probeKeys.push_back(keys);
    }
    std::vector<uint32_t> order = Identity(views.size());
    const auto less = [&](uint32_t a, uint32_t b) { return CompareKeys(probeKeys[a], probeKeys[b]) < 0; };
    std::sort(order.begin(), order.end(), less);
    AssignRanks(order, got.data(), less);
    w.usable = got == expected;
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
    return SortNames(names, count, false, cancel, nullptr, ranks);
}

bool SortNamesNaturally(const std::string_view* names, size_t count, uint32_t* order, const std::atomic<bool>* cancel) {
    return SortNames(names, count, true, cancel, order, nullptr);
}

bool RankNamesByCollator(const std::string_view* names, size_t count, uint32_t* ranks,
                         const std::atomic<bool>* cancel) {
    return RankByCollator(Collator(), names, count, ranks, cancel);
}

bool NaturalOrderHasAsciiWeights() { return Weights().usable; }

std::string NaturalOrderLocaleName() { return CollationLocale().name().toStdString(); }
