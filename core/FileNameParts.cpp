// Splits a full name into drive, directory, name and extension, and turns
// backslashes into slashes. In UTF-8 a separator or a dot is always a
// character of its own, so a name can be searched from its end.
#include "core/FileNameParts.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

// Eight bytes as one word, first byte lowest, whatever the machine's byte
// order; compilers turn this into a single load.
uint64_t LoadWord(const char* p) {
    unsigned char b[8];
    std::memcpy(b, p, sizeof b);
    return uint64_t{b[0]} | uint64_t{b[1]} << 8 | uint64_t{b[2]} << 16 | uint64_t{b[3]} << 24 | uint64_t{b[4]} << 32 |
           uint64_t{b[5]} << 40 | uint64_t{b[6]} << 48 | uint64_t{b[7]} << 56;
}

// Where the base name starts (just after the last separator, or 0) and where
// its last dot is (kNone when the base has none).
struct Marks {
    size_t baseStart = 0;
    size_t lastDot = kNone;
};

// 0x80 in every byte of word that equals b, and nothing elsewhere: no carry
// crosses from one byte into the next.
uint64_t BytesEqualTo(uint64_t word, unsigned char b) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t x = word ^ (0x0101010101010101ull * b);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The index of the last byte flagged by BytesEqualTo; flags is not 0.
// Without branches: flag every byte below the last one too, then count them.
size_t LastFlagged(uint64_t flags) {
    flags |= flags >> 8;
    flags |= flags >> 16;
    flags |= flags >> 32;
    const uint64_t ones = (flags >> 7) & 0x0101010101010101ull;
    return static_cast<size_t>((ones * 0x0101010101010101ull) >> 56) - 1;
}

// Searches back from the end a word at a time, so the directory costs
// nothing and the base name a few steps.
Marks FindMarksFromEnd(std::string_view rest, NameRules rules) {
    const bool backslashes = rules == NameRules::Windows;
    Marks marks;
    size_t i = rest.size();
    for (; i >= 8; i -= 8) {
        const uint64_t word = LoadWord(rest.data() + i - 8);
        const uint64_t separators = (backslashes ? BytesEqualTo(word, '\\') : 0) | BytesEqualTo(word, '/');
        uint64_t dots = BytesEqualTo(word, '.');
        if (separators != 0) {
            const size_t k = LastFlagged(separators);
            dots = k == 7 ? 0 : dots & (~0ull << (8 * k + 8));  // only dots after the separator
            if (dots != 0 && marks.lastDot == kNone) marks.lastDot = i - 8 + LastFlagged(dots);
            marks.baseStart = i - 8 + k + 1;
            return marks;
        }
        if (dots != 0 && marks.lastDot == kNone) marks.lastDot = i - 8 + LastFlagged(dots);
    }
    for (; i > 0 && !IsSeparator(rest[i - 1], rules); --i)
        if (rest[i - 1] == '.' && marks.lastDot == kNone) marks.lastDot = i - 1;
    marks.baseStart = i;
    return marks;
}

size_t DriveLength(std::string_view full, NameRules rules) {
    return rules == NameRules::Windows && full.size() >= 2 && full[1] == ':' ? 2 : 0;
}

}  // namespace

FileNameSplit FindSplit(std::string_view fullName, NameRules rules) {
    const size_t driveLength = DriveLength(fullName, rules);
    const std::string_view rest = fullName.substr(driveLength);
    const Marks marks = FindMarksFromEnd(rest, rules);
    FileNameSplit split;
    split.driveEnd = driveLength;
    split.dirEnd = driveLength + marks.baseStart;
    split.nameEnd = driveLength + (marks.lastDot == kNone ? rest.size() : marks.lastDot);
    return split;
}

std::string_view FolderPart(std::string_view path, NameRules rules) {
    const FileNameSplit split = FindSplit(path, rules);
    return split.dirEnd > split.driveEnd ? path.substr(0, split.dirEnd - 1) : std::string_view();
}

void SplitName(std::string_view fullName, FileNameParts& parts, NameRules rules) {
    const FileNameSplit split = FindSplit(fullName, rules);
    // assign() reuses each part's buffer once it has grown.
    parts.m_szDrive.assign(fullName.data(), split.driveEnd);
    parts.m_szDir.assign(fullName.data() + split.driveEnd, split.dirEnd - split.driveEnd);
    parts.m_szName.assign(fullName.data() + split.dirEnd, split.nameEnd - split.dirEnd);
    parts.m_szExt.assign(fullName.data() + split.nameEnd, fullName.size() - split.nameEnd);
}

void SplitFullName(FileNameParts& parts, NameRules rules) { SplitName(parts.m_szFullName, parts, rules); }

void ToUnixSlashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
}
