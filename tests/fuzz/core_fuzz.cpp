// Drops fuzzed names through a fuzzed template and checks what must hold for
// any input: the parts spell the full name, the count rises by one per file
// that is not refused, each file appends what ExpandTemplate gives for its
// separately split parts (or nothing when a quoted form refuses it), and the
// last file's parts are left behind when the drop ends. Every name also goes
// through each quoted form alone: valid UTF-8 stays valid, a shell word
// always closes its quotes, and no word for a command begins with '-'.
// The drop's files come with made-up facts drawn from the input: a template
// that asks for none expands the same without them, the folder parts u and r
// are pieces of the name, the common folder holds every name, and the
// readable sizes and times keep to their rounding and their room.
//
// Input: byte 0 picks the option, the name rules and whether the drop is told
// its common folder, byte 1 the starting count and the facts, and the rest is
// the template followed by the names, separated by 0xFF bytes (never part of
// UTF-8, so reserving it loses nothing). When the template and a name are
// valid UTF-8, so is that name's expansion: the template is read whole
// character by character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/FactText.h"
#include "core/FolderParts.h"
#include "core/ListState.h"

namespace {

// Not assert(): the sanitize build defines NDEBUG.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

std::vector<std::string_view> SplitOnFF(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t end = text.find('\xFF', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

// The parts a drop must show for name: split, then converted when the
// option is exactly 1 and backslashes separate folders.
FileNameParts ExpectedParts(std::string_view name, int32_t unixSlashes, NameRules rules) {
    FileNameParts parts;
    parts.m_szFullName = std::string(name);
    SplitFullName(parts, rules);
    FUZZ_CHECK(parts.m_szDrive + parts.m_szDir + parts.m_szName + parts.m_szExt == name);
    FUZZ_CHECK(parts.m_szDrive.empty() || (parts.m_szDrive.size() == 2 && rules == NameRules::Windows));
    FUZZ_CHECK(parts.m_szDir.empty() || IsSeparator(parts.m_szDir.back(), rules));
    FUZZ_CHECK(parts.m_szName.find('/') == std::string::npos);
    FUZZ_CHECK(parts.m_szExt.empty() || parts.m_szExt[0] == '.');
    if (unixSlashes == 1 && rules == NameRules::Windows) {
        ToUnixSlashes(parts.m_szFullName);
        ToUnixSlashes(parts.m_szDir);
        FUZZ_CHECK(parts.m_szFullName.size() == name.size());
        FUZZ_CHECK(parts.m_szFullName.find('\\') == std::string::npos);
    }
    return parts;
}

// Well-formed UTF-8: every character whole, in its shortest form, no
// surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const size_t n = b < 0x80                 ? 1
                         : b >= 0xC2 && b <= 0xDF ? 2
                         : b >= 0xE0 && b <= 0xEF ? 3
                         : b >= 0xF0 && b <= 0xF4 ? 4
                                                  : 0;
        if (n == 0 || i + n > text.size()) return false;
        uint32_t code = n == 1 ? b : b & (0x3F >> (n - 1));
        for (size_t k = 1; k < n; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// One shell word in single quotes: quoted runs, joined only by \' (an
// escaped quote), opened first and closed last.
bool IsOneShellWord(std::string_view word) {
    if (word.size() < 2 || word.front() != '\'' || word.back() != '\'') return false;
    for (size_t i = 1;;) {
        const size_t close = word.find('\'', i);
        if (close == word.size() - 1) return true;
        if (word.compare(close, 4, "'\\''") != 0) return false;
        i = close + 4;
    }
}

// Each quoted form alone, for one name: refused, or a text of its kind. A
// word for sh, ps or cmd never begins with '-' inside its quote.
void CheckQuotedForms(const FileNameParts& parts, std::string_view name, NameRules rules) {
    static const char* const kForms[] = {"%[sh:f]",   "%[cmd:f]",  "%[ps:f]",    "%[html:f]", "%[url:f]",
                                         "%[file:f]", "%[json:f]", "%[sh:ndpe]", "%[sh:r]",   "%[sh:nu]",
                                         "%[ps:ru]",  "%[cmd:u]",  "%[json:ur]", "%[url:r]"};
    for (const char* form : kForms) {
        std::string out;
        if (!ExpandTemplate(form, parts, 1, out, rules)) {
            FUZZ_CHECK(out.empty());
            continue;
        }
        if (IsUtf8(name)) FUZZ_CHECK(IsUtf8(out));
        const std::string_view target = std::string_view(form + 2).substr(0, 3);
        if (target == "sh:") FUZZ_CHECK(IsOneShellWord(out));
        if (target == "sh:" || target == "ps:" || target == "cmd") FUZZ_CHECK(out.size() >= 2 && out[1] != '-');
    }
}

// splitmix64: the made-up facts follow from the input, so a crash replays.
uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A size near a rounding edge more often than not, and a calendar's fields
// anywhere in their types' range: the core writes what it is given.
FileFacts MadeUpFacts(uint64_t seed) {
    static const uint64_t kEdges[] = {
        0, 999, 1000, 1023, 1024, 10188, 10189, 1048063, 1048064, 999500000000, 1125899906842623, UINT64_MAX};
    FileFacts facts;
    const uint64_t pick = Mix(seed);
    facts.size = pick % 3 == 0 ? Mix(seed) : kEdges[pick % (sizeof kEdges / sizeof kEdges[0])] - (pick >> 8) % 3;
    for (CivilTime* time : {&facts.modifiedLocal, &facts.modifiedUtc, &facts.createdLocal, &facts.createdUtc}) {
        const bool wild = Mix(seed) % 4 == 0;
        auto field = [&](int usual) {
            return wild ? static_cast<int>(Mix(seed)) : static_cast<int>(Mix(seed) % usual);
        };
        *time = {wild ? static_cast<int32_t>(Mix(seed)) : 1601 + static_cast<int32_t>(Mix(seed) % 8500),
                 field(13),
                 field(32),
                 field(24),
                 field(60),
                 field(61),
                 field(367),
                 field(1681) - (wild ? 0 : 840),
                 Mix(seed) % 2 == 0};
    }
    static const size_t kHexLengths[kDigestKinds] = {32, 40, 64, 128, 8};
    for (size_t kind = 0; kind < kDigestKinds; ++kind)
        for (size_t i = 0; i < kHexLengths[kind]; ++i) facts.digests[kind] += "0123456789abcdef"[Mix(seed) & 15];
    return facts;
}

bool IsAsciiText(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// A readable size read back: N or N.D and a unit of the style, N below the
// base but in the last unit, a decimal only below 10 and never for bytes, and
// the value rounded half up from the exact size.
void CheckReadableSize(uint64_t size, SizeStyle style) {
    const std::string text = SizeText(size, style);
    const char* const iec[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    const char* const si[] = {"B", "kB", "MB", "GB", "TB"};
    const unsigned __int128 base = style == SizeStyle::Iec ? 1024 : 1000;
    const size_t space = text.find(' ');
    FUZZ_CHECK(space != std::string::npos && space > 0);
    const std::string unitText = text.substr(space + 1);
    size_t unit = 0;
    while (unit < 5 && unitText != (style == SizeStyle::Iec ? iec : si)[unit]) ++unit;
    FUZZ_CHECK(unit < 5);
    const std::string number = text.substr(0, space);
    const size_t dot = number.find('.');
    unsigned __int128 tenths = 0;
    for (char c : number)
        if (c != '.') tenths = tenths * 10 + static_cast<unsigned>(c - '0');
    if (dot == std::string::npos) {
        tenths *= 10;
    } else {
        FUZZ_CHECK(unit > 0 && dot + 2 == number.size() && tenths < 100);
    }
    unsigned __int128 divisor = 1;
    for (size_t i = 0; i < unit; ++i) divisor *= base;
    if (unit == 0) FUZZ_CHECK(tenths == static_cast<unsigned __int128>(size) * 10);
    if (unit > 0) FUZZ_CHECK(tenths >= 10);
    if (unit < 4) FUZZ_CHECK(tenths < base * 10);
    // Half up: (2T - 1) * D <= 20 * size < (2T + 1) * D in tenths, the same with 2 for whole numbers.
    const __int128 scale = dot == std::string::npos ? 10 : 1;
    const __int128 twice = static_cast<__int128>(size) * 20 / scale, steps = static_cast<__int128>(tenths) * 2 / scale;
    const __int128 d = static_cast<__int128>(divisor);
    FUZZ_CHECK((steps - 1) * d <= twice && twice < (steps + 1) * d);
}

// Every fact's text fits the room it was given and is plain ASCII.
void CheckFactTexts(const FileFacts& facts) {
    CheckReadableSize(facts.size, SizeStyle::Iec);
    CheckReadableSize(facts.size, SizeStyle::Si);
    static const std::string_view kFormats[] = {kIsoTimeFormat, "%Y%m%d_%H%M%S %j %z %%"};
    for (const CivilTime* time : {&facts.modifiedLocal, &facts.modifiedUtc, &facts.createdLocal, &facts.createdUtc}) {
        for (std::string_view format : kFormats) {
            // Exactly the room, on the heap: writing past it is an error the sanitizer sees.
            std::vector<char> room(TimeRoom(format));
            const char* end = PutTime(room.data(), *time, format);
            FUZZ_CHECK(IsAsciiText(std::string_view(room.data(), static_cast<size_t>(end - room.data()))));
        }
    }
}

// The texts of u and r for name as the drop shows them: u a piece of the name
// between separators, r the name after the common folder (or all of it).
FileNameView ExpectedView(const FileNameParts& parts, std::string_view name, const std::string* commonFolder,
                          NameRules rules) {
    FileNameView view = ViewOf(parts);
    view.folderName = FolderName(name, rules);
    FUZZ_CHECK(view.folderName.empty() || name.find(view.folderName) != std::string_view::npos);
    for (char c : view.folderName) FUZZ_CHECK(!IsSeparator(c, rules));
    const std::string_view relative =
        commonFolder ? RelativeName(name, *commonFolder, rules) : NameInItsFolder(name, rules);
    FUZZ_CHECK(relative.size() <= name.size() && name.substr(name.size() - relative.size()) == relative);
    if (commonFolder && !commonFolder->empty()) FUZZ_CHECK(relative.size() == name.size() - commonFolder->size());
    if (!name.empty()) FUZZ_CHECK(!relative.empty());
    view.relative = std::string_view(parts.m_szFullName).substr(name.size() - relative.size());
    return view;
}

void CheckSameParts(const FileNameParts& a, const FileNameParts& b) {
    FUZZ_CHECK(a.m_szFullName == b.m_szFullName);
    FUZZ_CHECK(a.m_szDrive == b.m_szDrive);
    FUZZ_CHECK(a.m_szDir == b.m_szDir);
    FUZZ_CHECK(a.m_szName == b.m_szName);
    FUZZ_CHECK(a.m_szExt == b.m_szExt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const int32_t kSlashOptions[] = {0, 1, 2, -1};
    static const int32_t kStartCounts[] = {0, INT32_MAX - 1, -5, INT32_MIN};

    const std::vector<std::string_view> fields =
        SplitOnFF(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    const std::vector<std::string_view> names(fields.begin() + 1, fields.end());

    ListState list;
    list.m_bUnixSlashes = kSlashOptions[(data[0] >> 1) & 3];
    list.m_nameRules = (data[0] & 8) ? NameRules::Posix : NameRules::Windows;
    list.m_nFileCount = kStartCounts[data[1] & 3];
    list.m_strFormat = std::string(fields[0]);
    const FileFacts facts = MadeUpFacts(data[1] >> 2 | uint64_t{size} << 8);
    CheckFactTexts(facts);
    std::string commonFolder = CommonFolder(names, list.m_nameRules);
    for (std::string_view name : names)
        if (!commonFolder.empty()) FUZZ_CHECK(RelativeName(name, commonFolder, list.m_nameRules).size() < name.size());
    const bool told = (data[0] & 16) != 0;
    FileNameParts last;
    {
        ListState::Drop drop(list);
        const CompiledTemplate compiled(list.m_strFormat, list.m_nameRules);
        if (told) drop.SetCommonFolder(commonFolder);
        for (std::string_view name : names) {
            last = ExpectedParts(name, list.m_bUnixSlashes, list.m_nameRules);
            const int32_t countBefore = list.m_nFileCount;
            const size_t outputBefore = list.m_strOutput.size();
            const bool added = drop.AddFile(name, &facts);
            const int32_t countAfter = static_cast<int32_t>(static_cast<uint32_t>(countBefore) + 1u);
            FUZZ_CHECK(list.m_nFileCount == (added ? countAfter : countBefore));

            const FileNameView view = ExpectedView(last, name, told ? &commonFolder : nullptr, list.m_nameRules);
            std::string expected;
            FUZZ_CHECK(compiled.AppendTo(expected, view, countAfter, &facts) == added);
            FUZZ_CHECK(list.m_strOutput.compare(outputBefore, std::string::npos, expected) == 0);
            if (IsUtf8(list.m_strFormat) && IsUtf8(name)) FUZZ_CHECK(IsUtf8(expected));
            // A template that asks for no facts never reads them.
            if (!compiled.Needs().AnyStatus()) {
                std::string without;
                FUZZ_CHECK(compiled.AppendTo(without, view, countAfter, nullptr) == added && without == expected);
            }
            if (!told) {
                std::string alone;
                FUZZ_CHECK(ExpandTemplate(list.m_strFormat, last, countAfter, alone, list.m_nameRules, &facts) ==
                           added);
                FUZZ_CHECK(alone == expected);
            }
            CheckQuotedForms(last, name, list.m_nameRules);
        }
    }
    if (fields.size() > 1) CheckSameParts(list.m_file, last);
    return 0;
}
