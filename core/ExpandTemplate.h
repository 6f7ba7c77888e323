// The template language: backslash escapes and % placeholders that turn one
// file's name parts, count and facts into text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BracketForm.h"
#include "core/FileFacts.h"
#include "core/FileNameParts.h"

// The largest zero-padding width of %c; a larger width counts as this one.
constexpr int kMaxCountWidth = 999;

// The texts a template can show of a name, without copies of them: views of
// a FileNameParts, or of the name being dropped.
struct FileNameView {
    std::string_view fullName, drive, dir, name, ext;
    std::string_view folderName;  // u: read only when the template NeedsFolderName()
    std::string_view relative;    // r: read only when the template Needs().relative
};

// The five parts of parts; folderName and relative are left empty.
FileNameView ViewOf(const FileNameParts& parts);

// A template parsed once, to be expanded for many files (a drop reads the
// template once and expands it for each of its files).
class CompiledTemplate {
public:
    // The rules say how the names are written, for the quoted forms that
    // treat a folder separator specially (url and file).
    explicit CompiledTemplate(std::string_view format, NameRules rules = NameRules::Windows);

    // True when the template refers to the drive, directory, name or extension,
    // so a caller can skip splitting names that the template never shows.
    bool NeedsParts() const { return m_needsParts; }
    // True when it shows the name of the folder holding the file (u).
    bool NeedsFolderName() const { return m_needsFolderName; }
    // NeedsFolderName() or Needs().relative: one test for a name's folders.
    bool NeedsFolders() const { return m_needsFolders; }
    // The facts it shows beyond the name, and whether it shows a path
    // relative to the drop's common folder (r). A template that asks for
    // none is expanded without any, at the speed of one that has no such form.
    const FactsNeeded& Needs() const { return m_needs; }

    // Appends the expansion for one file to out; out is not cleared. Returns
    // false, with out as it was, when a quoted form cannot make this file's
    // name safe for its target (a '"' in a cmd.exe argument): the file is
    // refused rather than written unsafely. facts must hold what Needs()
    // asks (never read when it asks nothing); without them, or with an asked
    // digest missing, the file is refused too: never a made-up value.
    // From a FileNameParts, u and r are worked out here, r as for a name
    // dropped alone (its last part).
    bool AppendTo(std::string& out, const FileNameParts& parts, int32_t count, const FileFacts* facts = nullptr) const;
    bool AppendTo(std::string& out, const FileNameView& parts, int32_t count, const FileFacts* facts = nullptr) const;

private:
    // Parts covers the parts `first` to `last` in the order drive, directory,
    // name, extension: "%d%p" and "%n%e" become one step, and one copy
    // where the parts lie side by side in the name.
    enum class Op : uint8_t {
        Literal,
        FullName,
        Parts,
        Count,
        Quoted,
        Counter,
        FolderName,
        Relative,
        Size,
        Time,
        Digest
    };
    struct Step {
        Op op;
        // Literal: start in m_literals; Count: the width; Parts: first;
        // Quoted: index in m_quoted; Counter: index in m_counters; Size: the
        // SizeStyle; Time: index in m_times; Digest: the DigestKind.
        uint32_t offset;
        uint32_t length;  // Literal: byte count; Parts: last
    };
    struct QuotedStep {
        const QuoteTarget* target;
        std::string parts;                       // the letters f d p n e u r, in the order written
        std::string_view FileNameView::*single;  // the one part, when there is one
        std::string_view guard;                  // before a word that would begin with '-'
    };
    struct CounterStep {
        int64_t start, step;
        uint32_t width;
    };
    struct TimeStep {
        CivilTime FileFacts::*time;
        std::string format;  // checked; kIsoTimeFormat for ISO 8601
        size_t room;
    };

    void AddLiteral(const char* bytes, size_t count);
    void AddField(char field, uint32_t width);
    void AddPart(char letter);
    void AddBracketForm(const BracketForm& form);
    void NoteParts(std::string_view letters);
    std::string_view QuotedText(const FileNameView& parts, const QuotedStep& quoted) const;
    std::string_view Guarded(std::string_view text, std::string_view guard) const;
    std::string_view JoinParts(const FileNameView& parts, std::string_view letters) const;

    std::vector<Step> m_steps;
    std::string m_literals;
    std::vector<QuotedStep> m_quoted;
    std::vector<CounterStep> m_counters;
    std::vector<TimeStep> m_times;
    NameRules m_rules;
    bool m_needsParts = false;
    bool m_needsFolderName = false;
    bool m_needsFolders = false;
    bool m_needsStatus = false;  // m_needs.AnyStatus()
    bool m_hasCount = false;
    // Some step is given the most it can write and may write less (a quoted
    // form, a readable size, a time): the output is cut once at the end.
    bool m_mayWriteLess = false;
    FactsNeeded m_needs;
    // Parts joined for a quoted form when they do not lie side by side in
    // the name, and a word with the guard before it; kept to reuse their
    // memory from file to file.
    mutable std::string m_joined;
    mutable std::string m_guarded;
};

// Sets out to the expansion of format for one file. False, with out empty,
// when a quoted form refuses the file's name or facts are missing (see AppendTo).
bool ExpandTemplate(std::string_view format, const FileNameParts& parts, int32_t count, std::string& out,
                    NameRules rules = NameRules::Windows, const FileFacts* facts = nullptr);
