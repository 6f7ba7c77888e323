// Reading %[...] forms: the whole form, up to its ']', or nothing.
#include "core/BracketForm.h"

#include <algorithm>

#include "core/ExpandTemplate.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPartLetter(char c) { return c == 'f' || c == 'd' || c == 'p' || c == 'n' || c == 'e'; }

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

// The characters a form can hold between its brackets. The search for the
// ']' stops at any other, so a template full of "%[" is still read in linear time.
bool IsFormCharacter(char c) { return (c >= 'a' && c <= 'z') || IsDigit(c) || c == '+' || c == '-' || c == ':'; }

}  // namespace

BracketForm ReadBracketForm(std::string_view format, size_t i) {
    BracketForm form;
    size_t close = i + 2;
    while (close < format.size() && IsFormCharacter(format[close])) ++close;
    if (close == format.size() || format[close] != ']') return form;
    const std::string_view inside = format.substr(i + 2, close - (i + 2));
    const size_t colon = inside.find(':');
    if (colon == std::string_view::npos) return form;
    const std::string_view name = inside.substr(0, colon);
    const std::string_view rest = inside.substr(colon + 1);
    if (name == "c") {
        if (!ReadCounter(rest, form)) return BracketForm{};
        form.kind = BracketForm::Kind::Counter;
    } else {
        form.target = FindQuoteTarget(name);
        if (!form.target || rest.empty() || !std::all_of(rest.begin(), rest.end(), IsPartLetter)) return BracketForm{};
        form.parts = rest;
        form.kind = BracketForm::Kind::Quoted;
    }
    form.end = close + 1;
    return form;
}
