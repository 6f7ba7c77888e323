// The names a text/uri-list drop lists; see UriList.h.
#include "framework/qt/UriList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

#include <QByteArray>

#include "core/QuoteTargets.h"
#include "core/Text.h"

namespace txqt {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && qstrnicmp(text.data(), prefix.data(), prefix.size()) == 0;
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

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Percent-decoding on bytes (Qt's), not through QUrl, whose UTF-16 text would lose a name that
// is not UTF-8. Nothing when a byte would be NUL, which no file name holds. Qt turns a
// malformed escape ("%zz", a "%" near the end) into some byte: each is escaped as "%25" first,
// so that it stays as written.
std::optional<std::string> Decoded(std::string_view path) {
    size_t i = path.find('%');
    if (i == std::string_view::npos) return std::string(path);
    QByteArray encoded;
    encoded.reserve(static_cast<qsizetype>(path.size()));
    size_t kept = 0;
    for (; i != std::string_view::npos; i = path.find('%', i + 1)) {
        const bool wellFormed = i + 2 < path.size() && IsHexDigit(path[i + 1]) && IsHexDigit(path[i + 2]);
        if (wellFormed && path[i + 1] == '0' && path[i + 2] == '0') return std::nullopt;
        if (wellFormed) continue;
        encoded.append(path.data() + kept, static_cast<qsizetype>(i + 1 - kept)).append("25");
        kept = i + 1;
    }
    encoded.append(path.data() + kept, static_cast<qsizetype>(path.size() - kept));
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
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

// The first `c` at or after `from`, else the end.
size_t NextOf(std::string_view data, char c, size_t from) {
    const void* found = std::memchr(data.data() + from, c, data.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - data.data()) : data.size();
}

}  // namespace

std::optional<std::string_view> PlainLineName(std::string_view line) {
    constexpr std::string_view kPrefix = "file:///";
    if (line.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    for (size_t i = kPrefix.size(); i < line.size(); ++i)
        if (!kPlainPathBytes[static_cast<unsigned char>(line[i])]) return std::nullopt;
    return line.substr(kPrefix.size() - 1);
}

std::optional<std::string> LocalFilePath(std::string_view url) {
    const std::optional<std::string_view> encoded = LocalPath(url);
    return encoded ? Decoded(*encoded) : std::nullopt;
}

std::string_view LineName(std::string_view line, std::string& decoded) {
    std::optional<std::string> path = LocalFilePath(line);
    if (!path) return line;
    decoded = !IsValidUtf8(*path) || HasControlCharacter(*path) ? CanonicalFileUrl(*path) : std::move(*path);
    return decoded;
}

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
        // Most names are plain paths, taken as they stand without a copy.
        const std::optional<std::string_view> plain = PlainLineName(line);
        fn(plain ? *plain : LineName(line, decoded));
    }
}

std::vector<std::string> NamesFromUriList(std::string_view data) {
    std::vector<std::string> names;
    ForEachNameInUriList(data, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

}  // namespace txqt
