// The full name of the file being processed and the four parts the template
// can refer to, with the rules that split a name and turn its backslashes
// into forward slashes. Each platform's names are split by its own rules.
// Names are UTF-8, where a byte below 0x80 is always a character of its own:
// no byte of a longer character is taken for a separator or a dot.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Parts are kept whole, however long: a cut name in a generated command would
// act on another file, and drive + directory + name + extension always spell
// the full name. The m_sz names are the design's; std::string holds names at full length.
struct FileNameParts {
    std::string m_szFullName;
    std::string m_szDrive;  // "C:" or empty
    std::string m_szDir;    // up to and including the last separator
    std::string m_szName;   // the base name without its extension
    std::string m_szExt;    // from the last dot of the base name, dot included
};

// How a platform writes names. Windows: '\' and '/' both separate folders,
// and "C:" at the start is a drive. POSIX: only '/' separates, a '\' is part
// of a name like any other character, and there are no drives.
enum class NameRules { Windows, Posix };

// Where the parts of a full name end: drive [0, driveEnd), directory
// [driveEnd, dirEnd), name [dirEnd, nameEnd), extension [nameEnd, size).
struct FileNameSplit {
    size_t driveEnd = 0;
    size_t dirEnd = 0;
    size_t nameEnd = 0;
};

// Finds the parts of fullName.
FileNameSplit FindSplit(std::string_view fullName, NameRules rules);

// The folder part of a path: everything before its last separator, drive
// included ("C:\a\b.txt" gives "C:\a", "C:\b.txt" gives "C:", "/b" gives
// ""). Empty for a path without a separator.
std::string_view FolderPart(std::string_view path, NameRules rules);

// Sets the drive, directory, name and extension of parts to those of
// fullName; parts.m_szFullName is left as it is.
void SplitName(std::string_view fullName, FileNameParts& parts, NameRules rules);

// Splits parts.m_szFullName into drive, directory, name and extension.
void SplitFullName(FileNameParts& parts, NameRules rules);

// Replaces every '\' by '/' in place.
void ToUnixSlashes(std::string& text);
