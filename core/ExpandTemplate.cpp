// Reads a template into steps once, character by character, then expands the
// steps for each file.
#include "core/ExpandTemplate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/CheckedLength.h"
#include "core/FactText.h"
#include "core/FolderParts.h"
#include "core/Text.h"

namespace {

// One unit of the template: literal text (up to two pieces of it), or a field
// with the width read before it. `end` is the index just after the unit.
struct Piece {
    std::string_view text[2];
    char field = 0;  // c, d, e, f, n or p; 0 for literal text
    uint32_t width = 0;
    size_t end = 0;
};

Piece Literal(size_t end, std::string_view a, std::string_view b = {}) {
    Piece p;
    p.text[0] = a;
    p.text[1] = b;
    p.end = end;
    return p;
}

Piece Field(size_t end, char field, uint32_t width) {
    Piece p;
    p.field = field;
    p.width = width;
    p.end = end;
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsField(char c) { return c == 'c' || c == 'd' || c == 'e' || c == 'f' || c == 'n' || c == 'p'; }

// The whole character at format[i], however many bytes it takes.
std::string_view CharAt(std::string_view format, size_t i) { return format.substr(i, Utf8CharLength(format, i)); }

// format[i] is '\'. An unknown escape keeps the backslash and the whole
// character after it.
Piece ReadEscape(std::string_view format, size_t i) {
    if (i + 1 == format.size()) return Literal(i + 1, "\\");
    switch (format[i + 1]) {
    case '\\': return Literal(i + 2, "\\");
    case 'n': return Literal(i + 2, "\n");
    case 'r': return Literal(i + 2, "\r");
    case 't': return Literal(i + 2, "\t");
    default: {
        const std::string_view escaped = format.substr(i, 1 + CharAt(format, i + 1).size());
        return Literal(i + escaped.size(), escaped);
    }
    }
}

// format[i] is '%'. The width saturates, so any run of digits is harmless.
// An unknown placeholder keeps the '%' and the whole character after the
// width; the width itself goes.
Piece ReadPlaceholder(std::string_view format, size_t i) {
    uint32_t width = 0;
    size_t j = i + 1;
    for (; j < format.size() && IsDigit(format[j]); ++j)
        width = std::min<uint32_t>(width * 10 + static_cast<uint32_t>(format[j] - '0'), kMaxCountWidth);
    if (j == format.size()) return Literal(j, "%");
    const char conversion = format[j];
    if (conversion == '%') return Literal(j + 1, "%");
    if (IsField(conversion)) return Field(j + 1, conversion, width);
    const std::string_view character = CharAt(format, j);
    return Literal(j + character.size(), "%", character);
}

Piece ReadPiece(std::string_view format, size_t i) {
    const char c = format[i];
    if (c == '\\') return ReadEscape(format, i);
    if (c == '%') return ReadPlaceholder(format, i);
    const std::string_view character = CharAt(format, i);
    return Literal(i + character.size(), character);
}

// A count in decimal, sign included, right-aligned in a small buffer; empty
// when the template shows no count.
struct CountText {
    char bytes[20];  // INT64_MIN takes 20 characters
    size_t first = sizeof bytes;

    CountText() = default;
    explicit CountText(int64_t count) {
        const bool negative = count < 0;
        uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
        // 32-bit division where it will do: 64-bit division is a library call in the 32-bit program.
        for (; magnitude > UINT32_MAX; magnitude /= 10) bytes[--first] = static_cast<char>('0' + magnitude % 10);
        uint32_t low = static_cast<uint32_t>(magnitude);
        do {
            bytes[--first] = static_cast<char>('0' + low % 10);
            low /= 10;
        } while (low != 0);
        if (negative) bytes[--first] = '-';
    }
    size_t Length() const { return sizeof bytes - first; }
    size_t PaddedLength(uint32_t width) const { return std::max<size_t>(Length(), width); }
};

// printf("%0*d", width, count): the zeros go after the sign.
char* PutCount(char* at, const CountText& text, uint32_t width) {
    std::string_view digits(text.bytes + text.first, text.Length());
    if (digits[0] == '-') {
        *at++ = '-';
        digits.remove_prefix(1);
    }
    const size_t zeros = text.PaddedLength(width) - text.Length();
    std::memset(at, '0', zeros);
    // At most 19 digits: a plain copy.
    std::memcpy(at + zeros, digits.data(), digits.size());
    return at + zeros + digits.size();
}

// The parts in the order of a full name, so that neighbours can merge.
constexpr std::string_view FileNameView::*kParts[] = {&FileNameView::drive, &FileNameView::dir, &FileNameView::name,
                                                      &FileNameView::ext};

size_t PartsLength(const FileNameView& parts, uint32_t first, uint32_t last) {
    size_t length = 0;
    for (uint32_t i = first; i <= last; ++i) length += (parts.*kParts[i]).size();
    return length;
}

// True when each part ends where the next begins: views of one name.
bool SideBySide(const FileNameView& parts, uint32_t first, uint32_t last) {
    for (uint32_t i = first; i < last; ++i) {
        const std::string_view a = parts.*kParts[i];
        if (a.data() + a.size() != (parts.*kParts[i + 1]).data()) return false;
    }
    return true;
}

char* PutParts(char* at, const FileNameView& parts, uint32_t first, uint32_t last) {
    if (SideBySide(parts, first, last))
        return PutBytes(at, std::string_view((parts.*kParts[first]).data(), PartsLength(parts, first, last)));
    for (uint32_t i = first; i <= last; ++i) at = PutBytes(at, parts.*kParts[i]);
    return at;
}

uint32_t PartIndex(char field) {
    switch (field) {
    case 'd': return 0;
    case 'p': return 1;
    case 'n': return 2;
    default: return 3;
    }
}

constexpr std::string_view FileNameView::*PartByLetter(char letter) {
    switch (letter) {
    case 'f': return &FileNameView::fullName;
    case 'd': return &FileNameView::drive;
    case 'p': return &FileNameView::dir;
    case 'n': return &FileNameView::name;
    case 'u': return &FileNameView::folderName;
    case 'r': return &FileNameView::relative;
    default: return &FileNameView::ext;
    }
}

CivilTime FileFacts::*TimeField(TimeKind kind, bool utc) {
    if (kind == TimeKind::Modified) return utc ? &FileFacts::modifiedUtc : &FileFacts::modifiedLocal;
    return utc ? &FileFacts::createdUtc : &FileFacts::createdLocal;
}

// START + (count - 1) x STEP: at most 10^9 + 2^32 x 10^9 in size, far inside 64 bits.
int64_t CounterValue(int64_t start, int64_t step, int32_t count) {
    return start + (static_cast<int64_t>(count) - 1) * step;
}

}  // namespace

CompiledTemplate::CompiledTemplate(std::string_view format, NameRules rules) : m_rules(rules) {
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 2, "%[") == 0) {
            const BracketForm form = ReadBracketForm(format, i);
            if (form.kind != BracketForm::Kind::None) {
                AddBracketForm(form);
                i = form.end;
                continue;
            }
        }
        const Piece piece = ReadPiece(format, i);
        if (piece.field != 0)
            AddField(piece.field, piece.width);
        else
            for (std::string_view text : piece.text)
                if (!text.empty()) AddLiteral(text.data(), text.size());
        i = piece.end;
    }
    m_needsFolders = m_needsFolderName || m_needs.relative;
    m_needsStatus = m_needs.AnyStatus();
}

// Neighbouring literals are contiguous in m_literals, so they merge.
void CompiledTemplate::AddLiteral(const char* bytes, size_t count) {
    // Offsets and lengths of literals are 32-bit: a longer template is refused.
    AddLength(m_literals.size(), count, UINT32_MAX);
    if (m_steps.empty() || m_steps.back().op != Op::Literal)
        m_steps.push_back({Op::Literal, static_cast<uint32_t>(m_literals.size()), 0});
    m_steps.back().length += static_cast<uint32_t>(count);
    m_literals.append(bytes, count);
}

void CompiledTemplate::AddField(char field, uint32_t width) {
    if (field == 'c') {
        m_steps.push_back({Op::Count, width, 0});
        m_hasCount = true;
    } else if (field == 'f') {
        m_steps.push_back({Op::FullName, 0, 0});
    } else {
        const uint32_t part = PartIndex(field);
        if (!m_steps.empty() && m_steps.back().op == Op::Parts && m_steps.back().length + 1 == part)
            m_steps.back().length = part;
        else
            m_steps.push_back({Op::Parts, part, part});
        m_needsParts = true;
    }
}

// A part of %[PARTS]: d p n e f as the placeholders, so "%[ne]" is "%n%e".
void CompiledTemplate::AddPart(char letter) {
    if (letter == 'u') {
        m_steps.push_back({Op::FolderName, 0, 0});
        m_needsFolderName = true;
    } else if (letter == 'r') {
        m_steps.push_back({Op::Relative, 0, 0});
        m_needs.relative = true;
    } else {
        AddField(letter, 0);
    }
}

// What a quoted form's letters need worked out for each file.
void CompiledTemplate::NoteParts(std::string_view letters) {
    for (char letter : letters) {
        if (letter == 'u')
            m_needsFolderName = true;
        else if (letter == 'r')
            m_needs.relative = true;
        else if (letter != 'f')
            m_needsParts = true;
    }
}

void CompiledTemplate::AddBracketForm(const BracketForm& form) {
    switch (form.kind) {
    case BracketForm::Kind::Counter:
        m_steps.push_back({Op::Counter, static_cast<uint32_t>(m_counters.size()), 0});
        m_counters.push_back({form.start, form.step, form.width});
        return;
    case BracketForm::Kind::Parts:
        for (char letter : form.parts) AddPart(letter);
        return;
    case BracketForm::Kind::Size:
        m_steps.push_back({Op::Size, static_cast<uint32_t>(form.sizeStyle), 0});
        m_needs.size = true;
        m_mayWriteLess = true;
        return;
    case BracketForm::Kind::Time: {
        const std::string_view format = form.timeFormat.empty() ? kIsoTimeFormat : form.timeFormat;
        m_steps.push_back({Op::Time, static_cast<uint32_t>(m_times.size()), 0});
        m_times.push_back({TimeField(form.time, form.utc), std::string(format), TimeRoom(format)});
        (form.time == TimeKind::Modified ? m_needs.modified : m_needs.created) = true;
        m_mayWriteLess = true;
        return;
    }
    case BracketForm::Kind::Digest:
        m_steps.push_back({Op::Digest, static_cast<uint32_t>(form.digest), 0});
        m_needs.digests |= DigestBit(form.digest);
        return;
    default:
        m_steps.push_back({Op::Quoted, static_cast<uint32_t>(m_quoted.size()), 0});
        m_quoted.push_back({form.target, std::string(form.parts),
                            form.parts.size() == 1 ? PartByLetter(form.parts[0]) : nullptr,
                            OptionGuardText(*form.target, m_rules)});
        NoteParts(form.parts);
        m_mayWriteLess = true;
    }
}

FileNameView ViewOf(const FileNameParts& parts) {
    FileNameView view;
    view.fullName = parts.m_szFullName;
    view.drive = parts.m_szDrive;
    view.dir = parts.m_szDir;
    view.name = parts.m_szName;
    view.ext = parts.m_szExt;
    return view;
}

// The text a quoted form converts: a single part, or the parts joined. A
// word that would begin with '-' gets the current folder in front, so that
// it is never taken for an option.
std::string_view CompiledTemplate::QuotedText(const FileNameView& parts, const QuotedStep& quoted) const {
    const std::string_view text = quoted.single ? parts.*quoted.single : JoinParts(parts, quoted.parts);
    if (text.empty() || text[0] != '-' || quoted.guard.empty()) return text;
    return Guarded(text, quoted.guard);
}

// Rare, and kept apart so that QuotedText stays small enough to inline.
[[gnu::noinline]] std::string_view CompiledTemplate::Guarded(std::string_view text, std::string_view guard) const {
    m_guarded.assign(guard.data(), guard.size());
    m_guarded.append(text.data(), text.size());
    return m_guarded;
}

// A view of the name where the parts lie side by side in it in the order
// written ("%[url:ne]", "%[sh:dpne]"), else a copy of them joined.
std::string_view CompiledTemplate::JoinParts(const FileNameView& parts, std::string_view letters) const {
    std::string_view joined;
    for (char letter : letters) {
        const std::string_view part = parts.*PartByLetter(letter);
        if (part.empty()) continue;
        if (joined.empty()) {
            joined = part;
        } else if (joined.data() + joined.size() == part.data()) {
            joined = std::string_view(joined.data(), joined.size() + part.size());
        } else {
            m_joined.clear();
            for (char each : letters) m_joined.append(parts.*PartByLetter(each));
            return m_joined;
        }
    }
    return joined;
}

bool CompiledTemplate::AppendTo(std::string& out, const FileNameParts& parts, int32_t count,
                                const FileFacts* facts) const {
    FileNameView view = ViewOf(parts);
    if (m_needsFolderName) view.folderName = FolderName(parts.m_szFullName, m_rules);
    if (m_needs.relative) view.relative = NameInItsFolder(parts.m_szFullName, m_rules);
    return AppendTo(out, view, count, facts);
}

// Measures first, then grows the output once and copies into it: one
// growth per file instead of one per step. A quoted form's length shows only
// as it is written: it is given the most it can take, and the output is cut
// to what was written at the end.
bool CompiledTemplate::AppendTo(std::string& out, const FileNameView& parts, int32_t count,
                                const FileFacts* facts) const {
    if (m_needsStatus && !facts) return false;
    const CountText countText = m_hasCount ? CountText(count) : CountText();
    auto counterText = [&](const Step& step) {
        const CounterStep& counter = m_counters[step.offset];
        return CountText(CounterValue(counter.start, counter.step, count));
    };
    auto lengthOf = [&](const Step& step) -> size_t {
        switch (step.op) {
        case Op::Literal: return step.length;
        case Op::FullName: return parts.fullName.size();
        case Op::Parts: return PartsLength(parts, step.offset, step.length);
        case Op::Count: return countText.PaddedLength(step.offset);
        case Op::Counter: return counterText(step).PaddedLength(m_counters[step.offset].width);
        case Op::FolderName: return parts.folderName.size();
        case Op::Relative: return parts.relative.size();
        case Op::Size: return kMostSizeText;
        case Op::Time: return m_times[step.offset].room;
        case Op::Digest: return facts->digests[step.offset].size();
        default: {
            const QuotedStep& quoted = m_quoted[step.offset];
            return quoted.target->Room(QuotedText(parts, quoted).size(), out.max_size());
        }
        }
    };
    // nullptr when a quoted form refuses the name.
    auto put = [&](char* at, const Step& step) -> char* {
        switch (step.op) {
        case Op::Literal: return PutBytes(at, std::string_view(m_literals).substr(step.offset, step.length));
        case Op::FullName: return PutBytes(at, parts.fullName);
        case Op::Parts: return PutParts(at, parts, step.offset, step.length);
        case Op::Count: return PutCount(at, countText, step.offset);
        case Op::Counter: return PutCount(at, counterText(step), m_counters[step.offset].width);
        case Op::FolderName: return PutBytes(at, parts.folderName);
        case Op::Relative: return PutBytes(at, parts.relative);
        case Op::Size: return PutSize(at, facts->size, static_cast<SizeStyle>(step.offset));
        case Op::Time: {
            const TimeStep& time = m_times[step.offset];
            return PutTime(at, facts->*time.time, time.format);
        }
        case Op::Digest: {
            const std::string& digest = facts->digests[step.offset];
            return digest.empty() ? nullptr : PutBytes(at, digest);  // asked for, not given: refused
        }
        default: {
            const QuotedStep& quoted = m_quoted[step.offset];
            return quoted.target->write(at, QuotedText(parts, quoted), m_rules);
        }
        }
    };
    // Checked sums: past the longest string this throws rather than wraps.
    const size_t start = out.size();
    size_t end = start;
    for (const Step& step : m_steps) end = AddLength(end, lengthOf(step), out.max_size());
    out.resize(end);
    char* at = &out[start];
    for (const Step& step : m_steps) {
        at = put(at, step);
        if (!at) {
            out.resize(start);
            return false;
        }
    }
    if (m_mayWriteLess) out.resize(static_cast<size_t>(at - out.data()));
    return true;
}

bool ExpandTemplate(std::string_view format, const FileNameParts& parts, int32_t count, std::string& out,
                    NameRules rules, const FileFacts* facts) {
    out.clear();
    return CompiledTemplate(format, rules).AppendTo(out, parts, count, facts);
}
