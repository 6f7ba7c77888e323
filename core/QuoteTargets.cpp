// The conversions of the quoted forms. Each reads the name as bytes of UTF-8
// and copies the runs of ordinary bytes whole.
#include "core/QuoteTargets.h"

#include <array>

#include "core/Text.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A set of bytes, searched for without a call per byte: a set of one byte
// with memchr, many bytes at a time; a larger one through a table.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes) : m_only(bytes.size() == 1 ? bytes[0] : '\0') {
        for (char c : bytes) m_has[static_cast<unsigned char>(c)] = true;
    }
    bool Has(char c) const { return m_has[static_cast<unsigned char>(c)]; }
    // The index of the first byte of text in the set, or npos.
    size_t FindIn(std::string_view text) const {
        if (m_only != '\0') return text.find(m_only);
        for (size_t i = 0; i < text.size(); ++i)
            if (Has(text[i])) return i;
        return std::string_view::npos;
    }

private:
    std::array<bool, 256> m_has{};
    char m_only;  // the byte of a set of one (but NUL); NUL otherwise
};

// What a replacement gives for a byte that no conversion can carry.
constexpr std::string_view kRefused{};

// Writes text with every byte of the set replaced by what replace() gives
// for it, and the runs of other bytes between them whole. nullptr when a
// byte is refused.
template <typename Replace>
char* PutReplacing(char* at, std::string_view text, const ByteSet& special, Replace replace) {
    for (size_t i; (i = special.FindIn(text)) != std::string_view::npos; text.remove_prefix(i + 1)) {
        const std::string_view replacement = replace(text[i]);
        if (replacement.data() == nullptr) return nullptr;
        at = PutBytes(at, text.substr(0, i));
        at = PutBytes(at, replacement);
    }
    return PutBytes(at, text);
}

// One POSIX shell word. Inside single quotes every byte stands for itself
// ($, backquotes, backslashes, line ends); only the quote ends them, so each
// one closes the quotes, is written escaped, and opens them again. No file
// name holds a NUL; a NUL anywhere ends the output that the box, the
// clipboard, Save and Run receive, so it cannot carry anything past the word.
char* QuoteSh(char* at, std::string_view text, NameRules) {
    static constexpr ByteSet kQuote("'");
    *at++ = '\'';
    at = PutReplacing(at, text, kQuote, [](char) { return std::string_view("'\\''"); });
    *at++ = '\'';
    return at;
}

// One argument of a batch-file line in double quotes. There cmd.exe ignores
// ^ & | < > ( ), and ! too, as Run starts it with delayed expansion off; it
// still expands %...%, so every % is doubled. A '"' would end the quotes and
// a line end the command, so such a name is refused (neither can occur in a
// Windows name). Backslashes just before the closing quote are doubled, so
// that a program splitting its command line the usual Windows way does not
// take \" for a quote.
char* QuoteCmd(char* at, std::string_view text, NameRules) {
    static constexpr ByteSet kSpecial(std::string_view("%\"\r\n\0", 5));
    const size_t lastOther = text.find_last_not_of('\\');
    const size_t trailingBackslashes = lastOther == std::string_view::npos ? text.size() : text.size() - lastOther - 1;
    *at++ = '"';
    at = PutReplacing(at, text, kSpecial, [](char c) { return c == '%' ? std::string_view("%%") : kRefused; });
    if (!at) return nullptr;
    for (size_t i = 0; i < trailingBackslashes; ++i) *at++ = '\\';
    *at++ = '"';
    return at;
}

// The length of the PowerShell quote at text[i]: 1 for ', 3 for U+2018 to
// U+201B (E2 80 98 to E2 80 9B in UTF-8), 0 for any other byte.
size_t PsQuoteLength(std::string_view text, size_t i) {
    if (text[i] == '\'') return 1;
    const std::string_view three = text.substr(i, 3);
    return three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' && three[2] >= '\x98' && three[2] <= '\x9B'
               ? 3
               : 0;
}

// One PowerShell word in single quotes, where nothing is expanded. The quote
// and its typographic forms all end such a string, so each is doubled. (A
// NUL is as for the shell.)
char* QuotePs(char* at, std::string_view text, NameRules) {
    static constexpr ByteSet kQuoteLeads("'\xE2");
    *at++ = '\'';
    for (size_t i; (i = kQuoteLeads.FindIn(text)) != std::string_view::npos;) {
        const size_t quote = PsQuoteLength(text, i);
        const size_t taken = quote == 0 ? 1 : quote;
        at = PutBytes(at, text.substr(0, i + taken));
        at = PutBytes(at, text.substr(i, quote));  // the quote once more
        text.remove_prefix(i + taken);
    }
    at = PutBytes(at, text);
    *at++ = '\'';
    return at;
}

// Text for HTML content and for attribute values in either quotes.
char* EscapeHtml(char* at, std::string_view text, NameRules) {
    static constexpr ByteSet kMarkup("&<>\"'");
    return PutReplacing(at, text, kMarkup, [](char c) -> std::string_view {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: return "&#39;";
        }
    });
}

// Writes byte as %HH.
char* PutPercentHex(char* at, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    *at++ = '%';
    *at++ = kHex[byte >> 4];
    *at++ = kHex[byte & 15];
    return at;
}

// Every byte but the unreserved ones and '/' as %HH; under Windows rules a
// '\' separates folders and becomes '/' first.
char* PercentEncode(char* at, std::string_view text, NameRules rules) {
    static constexpr ByteSet kPlain("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/");
    for (char c : text) {
        if (kPlain.Has(c))
            *at++ = c;
        else if (c == '\\' && rules == NameRules::Windows)
            *at++ = '/';
        else
            at = PutPercentHex(at, static_cast<unsigned char>(c));
    }
    return at;
}

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A file: URL. Windows: C:\dir\x gives file:///C:/dir/x, a network name
// \\srv\share\x gives file://srv/share/x, and the long-name forms \\?\C:\...
// and \\?\UNC\srv\... give the same. POSIX: /home/u/x gives file:///home/u/x.
// Parts that do not start at a root (a name alone) give the relative URL of
// the url target.
char* EncodeFileUrl(char* at, std::string_view text, NameRules rules) {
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
    const bool drive = !network && windows && text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
    if (drive) {
        at = PutBytes(at, "file:///");
        at = PutBytes(at, text.substr(0, 2));
        text.remove_prefix(2);
    } else if (network || (!text.empty() && IsSeparator(text[0], rules))) {
        at = PutBytes(at, "file://");
    }
    return PercentEncode(at, text, rules);
}

// One JSON string: '"', '\' and the control characters escaped, every other
// character as its UTF-8. Bytes that are not UTF-8 have no JSON form.
char* QuoteJson(char* at, std::string_view text, NameRules) {
    static constexpr ByteSet kEscaped(
        std::string_view("\"\\\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
                         "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F",
                         34));
    static const char kHex[] = "0123456789abcdef";
    if (!IsValidUtf8(text)) return nullptr;
    *at++ = '"';
    for (size_t i; (i = kEscaped.FindIn(text)) != std::string_view::npos; text.remove_prefix(i + 1)) {
        at = PutBytes(at, text.substr(0, i));
        const unsigned char c = static_cast<unsigned char>(text[i]);
        *at++ = '\\';
        switch (c) {
        case '"':
        case '\\': *at++ = static_cast<char>(c); break;
        case '\b': *at++ = 'b'; break;
        case '\f': *at++ = 'f'; break;
        case '\n': *at++ = 'n'; break;
        case '\r': *at++ = 'r'; break;
        case '\t': *at++ = 't'; break;
        default:
            at = PutBytes(at, "u00");
            *at++ = kHex[c >> 4];
            *at++ = kHex[c & 15];
        }
    }
    at = PutBytes(at, text);
    *at++ = '"';
    return at;
}

// Name, the most bytes written for one byte and beyond them, the conversion.
constexpr QuoteTarget kTargets[] = {
    {"sh", 4, 2, QuoteSh, OptionGuard::Slash},        // ' becomes '\''
    {"cmd", 2, 2, QuoteCmd, OptionGuard::Backslash},  // % and the trailing backslashes doubled
    {"ps", 2, 2, QuotePs, OptionGuard::ByRules},      // the quotes doubled
    {"html", 6, 0, EscapeHtml},                       // " becomes &quot;
    {"url", 3, 0, PercentEncode},
    {"file", 3, 8, EncodeFileUrl},  // file:/// before the encoded path
    {"json", 6, 2, QuoteJson},      // a control character becomes \u00XX
};

constexpr bool FitsRoom() {
    for (const QuoteTarget& target : kTargets)
        if (target.bytesPerByte >= 8 || target.extra > 8) return false;
    return true;
}
static_assert(FitsRoom(), "QuoteTarget::Room counts on at most 8 bytes for one, and 8 more");

}  // namespace

std::string_view OptionGuardText(const QuoteTarget& target, NameRules rules) {
    switch (target.guard) {
    case OptionGuard::Slash: return "./";
    case OptionGuard::Backslash: return ".\\";
    case OptionGuard::ByRules: return rules == NameRules::Windows ? ".\\" : "./";
    default: return {};
    }
}

const QuoteTarget* FindQuoteTarget(std::string_view name) {
    for (const QuoteTarget& target : kTargets)
        if (target.name == name) return &target;
    return nullptr;
}

std::optional<std::string> ConvertText(std::string_view target, std::string_view text, NameRules rules) {
    const QuoteTarget* found = FindQuoteTarget(target);
    if (!found) return std::nullopt;
    std::string converted(found->Room(text.size(), std::string().max_size()), '\0');
    const char* end = found->write(&converted[0], text, rules);
    if (!end) return std::nullopt;
    converted.resize(static_cast<size_t>(end - converted.data()));
    return converted;
}
