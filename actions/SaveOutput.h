// Writing the output to a file chosen by the user.
#pragma once
#include <string>
#include <string_view>

enum class SaveResult {
    Saved,
    CannotOpen,   // the file cannot be created or replaced: nothing changed
    WriteFailed,  // the content could not be written whole: nothing changed
};

// Writes the UTF-8 text up to its first NUL to path: in the system's ANSI code
// page when every character fits it, otherwise as UTF-8 after a byte-order
// mark. The content is
// written completely to a new file in the same folder ("~name.tmp", or
// "~name.1.tmp" and so on where that name is taken; an existing file is never
// reused) and flushed to the disk before it replaces an existing file, so a
// failure never leaves a half-written file behind. A replaced file keeps its
// attributes; a read-only one is refused (CannotOpen) and left untouched.
SaveResult SaveOutput(const std::string& path, std::string_view output);

// The message a failed save shows, naming the path.
std::string SaveFailureMessage(SaveResult result, const std::string& path);
