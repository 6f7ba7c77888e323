// The targets of the template's quoted forms, %[TARGET:PARTS]: each turns a
// name into one safe piece of a shell command, a cmd.exe line, a PowerShell
// line, a web page or a JSON file. A new target is one row of the table and
// one function.
#pragma once
#include <string>
#include <string_view>

#include "core/FileNameParts.h"

// Appends text converted for one target to out. Returns false, with out
// unchanged, when the text cannot be made safe for the target (a '"' in a
// cmd.exe argument, say); the rules say how the names are written (on Windows
// a '\' separates folders, on POSIX systems it is part of a name).
using QuoteFunction = bool (*)(std::string& out, std::string_view text, NameRules rules);

struct QuoteTarget {
    std::string_view name;  // as the template writes it: "sh", "cmd", ...
    QuoteFunction append;
};

// The target the template calls name, or nullptr when there is none.
const QuoteTarget* FindQuoteTarget(std::string_view name);
