// Reading %[...] forms: the whole form, up to its ']', or nothing.
#include "core/BracketForm.h"

#include <algorithm>

#include "core/ExpandTemplate.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsPartLetter(char c) { return c == 'f' || c == 'd' || c == 'p' || c == 'n' || c == 'e' || c == 'u' || c == 'r'; }

bool IsParts(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsPartLetter); }

// An optional '-' and 1 to kMaxCounterDigits digits at the front of text,
// which the number is then cut from. False when there is no such number.
bool TakeSignedNumber(std::string_view& text, int64_t& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    size_t last = first;
    while (last < text.size() && IsDigit(text[last])) ++last;
    if (last == first || last - first > kMaxCounterDigits) return false;
    value = 0;
    for (size_t i = first; i < last; ++i) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    text.remove_prefix(last);
    return true;
}

// A width of one or more digits, the whole of text; like %Nc's, it saturates.
bool ReadWidth(std::string_view text, uint32_t& width) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
    width = 0;
    for (char c : text) width = std::min<uint32_t>(width * 10 + static_cast<uint32_t>(c - '0'), kMaxCountWidth);
    return true;
}

// START, START+STEP, START:WIDTH or START+STEP:WIDTH.
bool ReadCounter(std::string_view text, BracketForm& form) {
    if (!TakeSignedNumber(text, form.start)) return false;
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!TakeSignedNumber(text, form.step)) return false;
    }
    if (text.empty()) return true;
    return text[0] == ':' && ReadWidth(text.substr(1), form.width);
}

// The characters a time format writes as they stand. None of them means
// anything to a shell, a CSV line or a file name.
bool IsTimeLiteral(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '_' || c == '.' || c == ',' || c == ':' || c == '/' ||
           c == ' ';
}

// One or more conversions (%Y %m %d %H %M %S %j %z %%) and literals; any
// other conversion, a '%' at the end or another character makes it invalid.
bool IsTimeFormat(std::string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!IsTimeLiteral(text[i])) return false;
        } else if (++i == text.size() || std::string_view("YmdHMSjz%").find(text[i]) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The characters a form can hold between its brackets. The search for the
// ']' stops at any other, '[' among them, so a template full of "%[" is
// still read in linear time.
bool IsFormCharacter(char c) { return IsTimeLiteral(c) || c == '+' || c == '%'; }

struct NamedDigest {
    std::string_view name;
    DigestKind kind;
};
constexpr NamedDigest kDigests[] = {{"md5", DigestKind::Md5},
                                    {"sha1", DigestKind::Sha1},
                                    {"sha256", DigestKind::Sha256},
                                    {"sha512", DigestKind::Sha512},
                                    {"crc32", DigestKind::Crc32}};

// modified, created, modified-utc or created-utc.
bool ReadTimeName(std::string_view name, BracketForm& form) {
    constexpr std::string_view kUtc = "-utc";
    form.utc = name.size() > kUtc.size() && name.substr(name.size() - kUtc.size()) == kUtc;
    if (form.utc) name.remove_suffix(kUtc.size());
    if (name == "modified")
        form.time = TimeKind::Modified;
    else if (name == "created")
        form.time = TimeKind::Created;
    else
        return false;
    form.kind = BracketForm::Kind::Time;
    return true;
}

// A form without a colon: a digest, the size, a time in ISO 8601, or raw parts.
bool ReadPlainForm(std::string_view inside, BracketForm& form) {
    for (const NamedDigest& digest : kDigests) {
        if (inside == digest.name) {
            form.kind = BracketForm::Kind::Digest;
            form.digest = digest.kind;
            return true;
        }
    }
    if (inside == "size") {
        form.kind = BracketForm::Kind::Size;
        return true;
    }
    if (ReadTimeName(inside, form)) return true;
    if (!IsParts(inside)) return false;
    form.kind = BracketForm::Kind::Parts;
    form.parts = inside;
    return true;
}

// A form with a colon: NAME:REST.
bool ReadNamedForm(std::string_view name, std::string_view rest, BracketForm& form) {
    if (name == "c") {
        form.kind = BracketForm::Kind::Counter;
        return ReadCounter(rest, form);
    }
    if (name == "size") {
        form.kind = BracketForm::Kind::Size;
        form.sizeStyle = rest == "iec" ? SizeStyle::Iec : SizeStyle::Si;
        return rest == "iec" || rest == "si";
    }
    if (ReadTimeName(name, form)) {
        form.timeFormat = rest;
        return IsTimeFormat(rest);
    }
    form.target = FindQuoteTarget(name);
    form.kind = BracketForm::Kind::Quoted;
    form.parts = rest;
    return form.target && IsParts(rest);
}

}  // namespace

BracketForm ReadBracketForm(std::string_view format, size_t i) {
    BracketForm form;
    size_t close = i + 2;
    while (close < format.size() && IsFormCharacter(format[close])) ++close;
    if (close == format.size() || format[close] != ']') return form;
    const std::string_view inside = format.substr(i + 2, close - (i + 2));
    const size_t colon = inside.find(':');
    const bool valid = colon == std::string_view::npos
                           ? ReadPlainForm(inside, form)
                           : ReadNamedForm(inside.substr(0, colon), inside.substr(colon + 1), form);
    if (!valid) return BracketForm{};
    form.end = close + 1;
    return form;
}
