// The names a text/uri-list drop lists; see UriList.h.
#include "framework/qt/UriList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "core/QuoteTargets.h"
#include "core/Text.h"

namespace txqt {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

// The URL's path when it names a file on this machine, still percent-encoded.
std::optional<std::string_view> LocalPath(std::string_view url) {
    if (!StartsWithNoCase(url, "file:")) return std::nullopt;
    std::string_view rest = url.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) return std::nullopt;
        rest.remove_prefix(slash);
    }
    // Qt and GLib would drop a query or fragment; listing the URL keeps what was dropped.
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    for (char c : rest)  // not find_first_of, which searches its set once per byte
        if (c == '?' || c == '#') return std::nullopt;
    return rest;
}

// Percent-decoding on bytes; nothing when a byte would be NUL, which no file name holds.
// Most names hold no escape at all, and are taken whole.
std::optional<std::string> Decoded(std::string_view path) {
    size_t i = path.find('%');
    if (i == std::string_view::npos) return std::string(path);
    std::string bytes(path);
    size_t out = i;
    for (; i < path.size(); ++i) {
        const int high = i + 2 < path.size() && path[i] == '%' ? HexValue(path[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(path[i + 2]) : -1;
        if (low < 0) {
            bytes[out++] = path[i];
            continue;
        }
        const char byte = char(high * 16 + low);
        if (byte == '\0') return std::nullopt;
        bytes[out++] = byte;
        i += 2;
    }
    bytes.resize(out);
    return bytes;
}

bool HasControlCharacter(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// The path as a file: URL with every byte but the unreserved ones and '/' percent-encoded.
std::string CanonicalFileUrl(std::string_view path) { return ConvertText("file", path, NameRules::Posix).value(); }

// The bytes a path may hold to be taken as it stands: printable ASCII other than an escape,
// a query or a fragment.
constexpr std::array<bool, 256> kPlainPathBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '%' && c != '?' && c != '#';
    return plain;
}();

// The common case in one pass: "file:///..." holding no escape, query, fragment, control
// character or byte above 0x7F is the path itself, as it stands.
std::optional<std::string_view> PlainLocalPath(std::string_view line) {
    constexpr std::string_view kPrefix = "file:///";
    if (line.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    for (size_t i = kPrefix.size(); i < line.size(); ++i)
        if (!kPlainPathBytes[static_cast<unsigned char>(line[i])]) return std::nullopt;
    return line.substr(kPrefix.size() - 1);
}

// The first `c` at or after `from`, else the end.
size_t NextOf(std::string_view data, char c, size_t from) {
    const void* found = std::memchr(data.data() + from, c, data.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - data.data()) : data.size();
}

// The name a line lists: a view of the line itself in the common cases, else bytes kept in
// `decoded` until the next call.
std::string_view NameOf(std::string_view line, std::string& decoded) {
    if (const std::optional<std::string_view> plain = PlainLocalPath(line)) return *plain;
    const std::optional<std::string_view> encoded = LocalPath(line);
    if (!encoded) return line;
    std::optional<std::string> path = Decoded(*encoded);
    if (!path) return line;
    decoded = !IsValidUtf8(*path) || HasControlCharacter(*path) ? CanonicalFileUrl(*path) : std::move(*path);
    return decoded;
}

}  // namespace

void ForEachNameInUriList(std::string_view data, const std::function<void(std::string_view)>& fn) {
    while (!data.empty() && data.back() == '\0') data.remove_suffix(1);
    std::string decoded;
    // The next CR and LF are each searched for again only once the lines have passed them,
    // so that a list with one kind of line end is not searched to its end for the other on
    // every line.
    size_t start = 0, nextCr = 0, nextLf = 0;
    while (start < data.size()) {
        if (nextCr <= start) nextCr = NextOf(data, '\r', start);
        if (nextLf <= start) nextLf = NextOf(data, '\n', start);
        const size_t end = std::min(nextCr, nextLf);
        const std::string_view line = data.substr(start, end - start);
        // CR LF is one line end; a lone CR or LF is one too.
        start = end + ((data.substr(end, 2) == "\r\n") ? 2 : 1);
        if (line.empty() || line[0] == '#') continue;
        fn(NameOf(line, decoded));
    }
}

std::vector<std::string> NamesFromUriList(std::string_view data) {
    std::vector<std::string> names;
    ForEachNameInUriList(data, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

}  // namespace txqt
