// The targets of the template's quoted forms, %[TARGET:PARTS]: each turns a
// name into one safe piece of a shell command, a cmd.exe line, a PowerShell
// line, a web page or a JSON file. A new target is one row of the table and
// one function.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/FileNameParts.h"

// Writes text converted for one target at `at` and returns the end of what
// it wrote, or nullptr when the text cannot be made safe for the target (a
// '"' in a cmd.exe argument, say). The rules say how names are written (on
// Windows a '\' separates folders, on POSIX systems it is part of a name).
using QuoteFunction = char* (*)(char* at, std::string_view text, NameRules rules);

// What goes before a word of a command that would begin with '-', so that a
// name never becomes an option of the command it is given to: the current
// folder, in the form its interpreter reads ("./-rf", ".\-rf").
enum class OptionGuard : uint8_t {
    None,       // not a command's word
    Slash,      // "./"
    Backslash,  // ".\": cmd.exe's own commands take "/" for a switch
    ByRules,    // ".\" by Windows rules, "./" where '\' is part of a name
};

struct QuoteTarget {
    std::string_view name;  // as the template writes it: "sh", "cmd", ...
    // The most the conversion can write: bytesPerByte for each byte of the
    // text, plus extra. The expansion makes that much room, then writes.
    size_t bytesPerByte, extra;
    QuoteFunction write;
    OptionGuard guard = OptionGuard::None;

    // The room the conversion of a text of `length` bytes may need. No
    // target writes more than 8 bytes for one, or more than 8 beyond them, so
    // a text under an eighth of `limit` (a string's max_size()) always fits;
    // a longer one, which no name comes near, throws std::length_error.
    size_t Room(size_t length, size_t limit) const {
        if (length >= limit / 8) throw std::length_error("text longer than the longest string");
        return length * bytesPerByte + extra;
    }
};

// The text the template puts before a word for target that begins with '-'
// (the guard above), empty for targets that need none. ConvertText adds
// none: its texts are whole paths, prompts and addresses, not a name's parts.
std::string_view OptionGuardText(const QuoteTarget& target, NameRules rules);

// The target the template calls name, or nullptr when there is none.
const QuoteTarget* FindQuoteTarget(std::string_view name);

// Text converted for the target called `target`, for code outside the
// template: a script's cd line, the manual's address, a name listed as its
// URL. nullopt when there is no such target or it refuses the text.
std::optional<std::string> ConvertText(std::string_view target, std::string_view text, NameRules rules);
