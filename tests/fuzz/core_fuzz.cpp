// Drops fuzzed names through a fuzzed template and checks what must hold for
// any input: the parts spell the full name, the count rises by one per file
// that is not refused, each file appends what ExpandTemplate gives for its
// separately split parts (or nothing when a quoted form refuses it), and the
// last file's parts are left behind when the drop ends. Every name also goes
// through each quoted form alone: valid UTF-8 stays valid, and a shell word
// always closes its quotes.
//
// Input: byte 0 picks the option and the name rules, byte 1 the starting
// count, and the rest is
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

// Each quoted form alone, for one name: refused, or a text of its kind.
void CheckQuotedForms(const FileNameParts& parts, std::string_view name, NameRules rules) {
    static const char* const kForms[] = {"%[sh:f]",  "%[cmd:f]",  "%[ps:f]",   "%[html:f]",
                                         "%[url:f]", "%[file:f]", "%[json:f]", "%[sh:ndpe]"};
    for (const char* form : kForms) {
        std::string out;
        if (!ExpandTemplate(form, parts, 1, out, rules)) {
            FUZZ_CHECK(out.empty());
            continue;
        }
        if (IsUtf8(name)) FUZZ_CHECK(IsUtf8(out));
        if (form[2] == 's') FUZZ_CHECK(IsOneShellWord(out));
    }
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

    ListState list;
    list.m_bUnixSlashes = kSlashOptions[(data[0] >> 1) & 3];
    list.m_nameRules = (data[0] & 8) ? NameRules::Posix : NameRules::Windows;
    list.m_nFileCount = kStartCounts[data[1] & 3];
    list.m_strFormat = std::string(fields[0]);
    FileNameParts last;
    {
        ListState::Drop drop(list);
        for (size_t i = 1; i < fields.size(); ++i) {
            last = ExpectedParts(fields[i], list.m_bUnixSlashes, list.m_nameRules);
            const int32_t countBefore = list.m_nFileCount;
            const size_t outputBefore = list.m_strOutput.size();
            const bool added = drop.AddFile(fields[i]);
            const int32_t countAfter = static_cast<int32_t>(static_cast<uint32_t>(countBefore) + 1u);
            FUZZ_CHECK(list.m_nFileCount == (added ? countAfter : countBefore));

            std::string expected;
            FUZZ_CHECK(ExpandTemplate(list.m_strFormat, last, countAfter, expected, list.m_nameRules) == added);
            FUZZ_CHECK(list.m_strOutput.compare(outputBefore, std::string::npos, expected) == 0);
            if (IsUtf8(list.m_strFormat) && IsUtf8(fields[i])) FUZZ_CHECK(IsUtf8(expected));
            CheckQuotedForms(last, fields[i], list.m_nameRules);
        }
    }
    if (fields.size() > 1) CheckSameParts(list.m_file, last);
    return 0;
}
