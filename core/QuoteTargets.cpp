// The conversions of the quoted forms. Each reads the name as bytes of UTF-8
// and copies runs of ordinary bytes whole, so a long name costs a few copies.
#include "core/QuoteTargets.h"

#include <array>
#include <cstdint>

#include "core/Text.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Copies text to out with every byte for which replace() gives a text put in
// place of that byte; runs of other bytes are copied whole.
template <typename Replace>
void AppendReplacing(std::string& out, std::string_view text, std::string_view special, Replace replace) {
    for (size_t at; (at = text.find_first_of(special)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        out.append(text.data(), at);
        out.append(replace(text[at]));
    }
    out.append(text.data(), text.size());
}

// One POSIX shell word. Inside single quotes every byte stands for itself
// ($, backquotes, backslashes, line ends); only the quote ends them, so each
// one closes the quotes, is written escaped, and opens them again. A shell
// word cannot hold a NUL.
bool QuoteSh(std::string& out, std::string_view text, NameRules) {
    if (text.find('\0') != std::string_view::npos) return false;
    out += '\'';
    AppendReplacing(out, text, "'", [](char) { return std::string_view("'\\''"); });
    out += '\'';
    return true;
}

// One argument of a batch-file line in double quotes. There cmd.exe ignores
// ^ & | < > ( ), and ! too, as Run starts it with delayed expansion off; it
// still expands %...%, so every % is doubled. A '"' would end the quotes and
// a line end the command, so such a name is refused (neither can occur in a
// Windows name). Backslashes just before the closing quote are doubled, so
// that a program splitting its command line the usual Windows way does not
// take \" for a quote.
bool QuoteCmd(std::string& out, std::string_view text, NameRules) {
    if (text.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string_view::npos) return false;
    const size_t lastOther = text.find_last_not_of('\\');
    const size_t trailingBackslashes = lastOther == std::string_view::npos ? text.size() : text.size() - lastOther - 1;
    out += '"';
    AppendReplacing(out, text, "%", [](char) { return std::string_view("%%"); });
    out.append(trailingBackslashes, '\\');
    out += '"';
    return true;
}

// The length of the PowerShell quote at text[at]: 1 for ', 3 for U+2018 to
// U+201B (E2 80 98 to E2 80 9B in UTF-8), 0 for any other byte.
size_t PsQuoteLength(std::string_view text, size_t at) {
    if (text[at] == '\'') return 1;
    const std::string_view three = text.substr(at, 3);
    return three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' && three[2] >= '\x98' && three[2] <= '\x9B'
               ? 3
               : 0;
}

// One PowerShell word in single quotes, where nothing is expanded. The quote
// and its typographic forms all end such a string, so each is doubled.
bool QuotePs(std::string& out, std::string_view text, NameRules) {
    if (text.find('\0') != std::string_view::npos) return false;
    out += '\'';
    for (size_t at; (at = text.find_first_of("'\xE2")) != std::string_view::npos;) {
        const size_t length = PsQuoteLength(text, at);
        out.append(text.data(), at + (length == 0 ? 1 : length));
        out.append(text.data() + at, length);  // the quote once more
        text.remove_prefix(at + (length == 0 ? 1 : length));
    }
    out.append(text.data(), text.size());
    out += '\'';
    return true;
}

// Text for HTML content and for attribute values in either quotes.
bool EscapeHtml(std::string& out, std::string_view text, NameRules) {
    AppendReplacing(out, text, "&<>\"'", [](char c) -> std::string_view {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: return "&#39;";
        }
    });
    return true;
}

// The bytes a URL path keeps as they are: unreserved characters and '/'.
constexpr std::array<bool, 256> MakeUrlPlainBytes() {
    std::array<bool, 256> plain{};
    for (int c = 'A'; c <= 'Z'; ++c) plain[c] = plain[c + ('a' - 'A')] = true;
    for (int c = '0'; c <= '9'; ++c) plain[c] = true;
    for (char c : std::string_view("-._~/")) plain[static_cast<unsigned char>(c)] = true;
    return plain;
}
constexpr std::array<bool, 256> kUrlPlain = MakeUrlPlainBytes();

// Every other byte as %HH; under Windows rules a '\' separates folders and
// becomes '/' first.
void PercentEncode(std::string& out, std::string_view text, NameRules rules) {
    static const char kHex[] = "0123456789ABCDEF";
    size_t run = 0;  // plain bytes not yet copied, ending at i
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kUrlPlain[c]) {
            ++run;
            continue;
        }
        out.append(text.data() + i - run, run);
        run = 0;
        if (c == '\\' && rules == NameRules::Windows) {
            out += '/';
        } else {
            const char encoded[] = {'%', kHex[c >> 4], kHex[c & 15]};
            out.append(encoded, 3);
        }
    }
    out.append(text.data() + text.size() - run, run);
}

bool EncodeUrl(std::string& out, std::string_view text, NameRules rules) {
    PercentEncode(out, text, rules);
    return true;
}

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A file: URL. Windows: C:\dir\x gives file:///C:/dir/x, a network name
// \\srv\share\x gives file://srv/share/x, and the long-name forms \\?\C:\...
// and \\?\UNC\srv\... give the same. POSIX: /home/u/x gives file:///home/u/x.
// Parts that do not start at a root (a name alone) give the relative URL of
// the url target.
bool EncodeFileUrl(std::string& out, std::string_view text, NameRules rules) {
    const bool windows = rules == NameRules::Windows;
    bool network = false;
    if (windows && StartsWith(text, "\\\\?\\UNC\\")) {
        text.remove_prefix(8);
        network = true;
    } else if (windows && StartsWith(text, "\\\\?\\")) {
        text.remove_prefix(4);
    } else if (windows && text.size() >= 2 && IsSeparator(text[0], rules) && IsSeparator(text[1], rules)) {
        text.remove_prefix(2);
        network = true;
    }
    const bool drive = windows && !network && text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
    if (network) {
        out.append("file://");
    } else if (drive) {
        out.append("file:///");
        out.append(text.data(), 2);
        text.remove_prefix(2);
    } else if (!text.empty() && IsSeparator(text[0], rules)) {
        out.append("file://");
    }
    PercentEncode(out, text, rules);
    return true;
}

// One JSON string: '"', '\' and the control characters escaped, every other
// character as its UTF-8. Bytes that are not UTF-8 have no JSON form.
bool QuoteJson(std::string& out, std::string_view text, NameRules) {
    if (!IsValidUtf8(text)) return false;
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++run;
            continue;
        }
        out.append(text.data() + i - run, run);
        run = 0;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            out.append(escaped, 6);
        }
        }
    }
    out.append(text.data() + text.size() - run, run);
    out += '"';
    return true;
}

constexpr QuoteTarget kTargets[] = {
    {"sh", QuoteSh},     {"cmd", QuoteCmd},       {"ps", QuotePs},     {"html", EscapeHtml},
    {"url", EncodeUrl},  {"file", EncodeFileUrl}, {"json", QuoteJson},
};

}  // namespace

const QuoteTarget* FindQuoteTarget(std::string_view name) {
    for (const QuoteTarget& target : kTargets)
        if (target.name == name) return &target;
    return nullptr;
}
