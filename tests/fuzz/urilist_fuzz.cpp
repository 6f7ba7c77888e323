// Reads fuzzed data as a dropped text/uri-list and checks what must hold for any input: no
// more names than lines; the fast reading of a plain path gives what the full reading gives;
// a name that is a path and UTF-8 text without control characters, written back as a file URL,
// reads as that same name; and a name read from a local file URL is either such a path or
// the canonical file URL that stands for one.
//
// Input: the uri-list's bytes as they stand.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/QuoteTargets.h"
#include "core/Text.h"
#include "framework/qt/UriList.h"

namespace {

// Not assert(): the sanitize build defines NDEBUG.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

bool HasControlCharacter(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// A path the list may hand over as it stands.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name[0] == '/' && IsValidUtf8(name) && !HasControlCharacter(name);
}

void CheckLine(std::string_view line) {
    std::string decoded;
    const std::string_view name = txqt::LineName(line, decoded);
    if (const std::optional<std::string_view> plain = txqt::PlainLineName(line)) FUZZ_CHECK(*plain == name);
    if (name.data() == decoded.data() && !decoded.empty())  // decoded from a local file URL
        FUZZ_CHECK(IsPlainName(name) || name.substr(0, 8) == "file:///");
    if (IsPlainName(name)) {
        const std::optional<std::string> url = ConvertText("file", name, NameRules::Posix);
        FUZZ_CHECK(url.has_value());
        FUZZ_CHECK(txqt::NamesFromUriList(*url) == std::vector<std::string>{std::string(name)});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    size_t names = 0;
    txqt::ForEachNameInUriList(list, [&](std::string_view) { ++names; });
    size_t lineEnds = 0;
    for (char c : list) lineEnds += c == '\r' || c == '\n';
    FUZZ_CHECK(names <= lineEnds + 1);
    // Each line alone, as the list splits them (every CR and LF ends one).
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i)
        if (i == list.size() || list[i] == '\r' || list[i] == '\n') {
            CheckLine(list.substr(start, i - start));
            start = i + 1;
        }
    return 0;
}
