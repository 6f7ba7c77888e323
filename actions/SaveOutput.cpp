// Save: the new content goes to a new file beside the target, reaches the
// disk, and then replaces the target in one step. What the platform does is
// behind framework/FileOps.h; the choices (which names, what to refuse, what
// to report) are made here.
#include "actions/SaveOutput.h"

#include "core/FileNameParts.h"
#include "core/Text.h"
#include "framework/CodePage.h"
#include "framework/FileOps.h"
#include "framework/System.h"

namespace {

// How many temporary names are tried before giving up.
constexpr int kTemporaryNames = 100;

// The longest part of the target's name that goes into a temporary name, in
// UTF-8 bytes (never more UTF-16 units), leaving room for "~" and ".99.tmp"
// within the file systems' limit of 255 characters.
constexpr size_t kLongestNamePart = 200;

// The longest start of name of at most limit bytes that does not cut a
// character in two.
std::string_view CutAtCharacter(std::string_view name, size_t limit) {
    size_t end = 0;
    while (end < name.size()) {
        const size_t next = end + Utf8CharLength(name, end);
        if (next > limit) break;
        end = next;
    }
    return name.substr(0, end);
}

// The attempt-th temporary name for a save to path, in the same folder so
// that the replacement is a rename: "~out.txt.tmp", then "~out.txt.1.tmp",
// "~out.txt.2.tmp", and so on. Named after the target, so a user who finds
// one left by a power loss knows what it was.
std::string TemporaryPath(const std::string& path, int attempt) {
    const size_t nameStart = FindSplit(path, PlatformNameRules()).dirEnd;
    std::string temp = path.substr(0, nameStart) + "~";
    temp += CutAtCharacter(std::string_view(path).substr(nameStart), kLongestNamePart);
    if (attempt > 0) temp += "." + std::to_string(attempt);
    return temp + ".tmp";
}

// Writes bytes to a new temporary file and reports where; on failure no
// temporary file is left.
SaveResult WriteTemporary(const std::string& path, std::string_view bytes, std::string& temp) {
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        temp = TemporaryPath(path, attempt);
        CNewFile file;
        switch (file.Create(temp)) {
        case CNewFile::Created::NameTaken: continue;  // another save's, or the user's: left alone
        case CNewFile::Created::Failed: return SaveResult::CannotOpen;
        case CNewFile::Created::Yes: break;
        }
        const bool written = file.Write(bytes);
        if (file.CommitAndClose() && written) return SaveResult::Saved;
        RemoveFile(temp);
        return SaveResult::WriteFailed;
    }
    return SaveResult::CannotOpen;
}

// The file's bytes: the system's ANSI code page, as other programs read a
// plain text file, when every character fits it; otherwise UTF-8 with a
// byte-order mark, so that no character is lost and editors know the encoding.
std::string FileBytes(std::string_view text) {
    std::string bytes;
    if (ToSystemCodePage(SystemCodePage::Ansi, text, bytes)) return bytes;
    return "\xEF\xBB\xBF" + std::string(text);
}

}  // namespace

SaveResult SaveOutput(const std::string& path, std::string_view output) {
    // A read-only file is refused here rather than left to the platform,
    // which may replace it regardless (Wine's rename does).
    const PathKind target = GetPathKind(path);
    if (target == PathKind::ReadOnlyFile || target == PathKind::Other) return SaveResult::CannotOpen;
    std::string temp;
    const SaveResult written = WriteTemporary(path, FileBytes(UpToFirstNul(output)), temp);
    if (written != SaveResult::Saved) return written;
    if (MoveFileReplacing(temp, path)) return SaveResult::Saved;
    // A replacement that failed half-way on Windows may have taken the old
    // file away already: then the temporary file holds the only copy of the
    // data, and stays.
    if (target == PathKind::Missing || GetPathKind(path) != PathKind::Missing) RemoveFile(temp);
    return SaveResult::CannotOpen;
}

std::string SaveFailureMessage(SaveResult result, const std::string& path) {
    return (result == SaveResult::WriteFailed ? "Unable to write " : "Unable to open ") + path;
}
