// Folder names, common folders and relative names, by the name rules of
// FileNameParts: a separator is always a byte of its own in UTF-8.
#include "core/FolderParts.h"

#include <algorithm>

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsSeparator(char c, NameRules rules) { return c == '/' || (c == '\\' && rules == NameRules::Windows); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Two bytes that name the same thing: Windows takes '\' and '/' alike and
// ignores the case of ASCII letters, as its file systems do for them.
bool SameByte(char a, char b, NameRules rules) {
    if (a == b) return true;
    if (rules == NameRules::Posix) return false;
    if (IsSeparator(a, rules) && IsSeparator(b, rules)) return true;
    return IsAsciiLetter(a) && static_cast<char>(a ^ 0x20) == b;
}

size_t SamePrefixLength(std::string_view a, std::string_view b, NameRules rules) {
    const size_t most = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < most && SameByte(a[i], b[i], rules)) ++i;
    return i;
}

// The index just after the component that starts at path[i] and its
// separator, if it has one.
size_t SkipComponent(std::string_view path, size_t i, NameRules rules) {
    while (i < path.size() && !IsSeparator(path[i], rules)) ++i;
    return i < path.size() ? i + 1 : i;
}

bool StartsWithUnc(std::string_view path, NameRules rules) {
    return path.size() >= 4 && (path[0] == 'U' || path[0] == 'u') && (path[1] == 'N' || path[1] == 'n') &&
           (path[2] == 'C' || path[2] == 'c') && IsSeparator(path[3], rules);
}

// Where the last component of path[0, end) starts, not before root.
size_t ComponentStart(std::string_view path, size_t root, size_t end, NameRules rules) {
    while (end > root && !IsSeparator(path[end - 1], rules)) --end;
    return end;
}

// end, less the separators just before it, not before root.
size_t WithoutTrailingSeparators(std::string_view path, size_t root, size_t end, NameRules rules) {
    while (end > root && IsSeparator(path[end - 1], rules)) --end;
    return end;
}

}  // namespace

size_t RootLength(std::string_view path, NameRules rules) {
    if (rules == NameRules::Posix) {
        const size_t first = path.find_first_not_of('/');
        return first == kNone ? path.size() : first;
    }
    if (path.size() >= 2 && IsSeparator(path[0], rules) && IsSeparator(path[1], rules)) {
        // "\\?\" and "\\.\" open a volume ("C:", "Volume{...}") or, after UNC, a share.
        if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && IsSeparator(path[3], rules)) {
            if (StartsWithUnc(path.substr(4), rules)) return SkipComponent(path, SkipComponent(path, 8, rules), rules);
            return SkipComponent(path, 4, rules);
        }
        return SkipComponent(path, SkipComponent(path, 2, rules), rules);  // server, share
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2], rules) ? 3 : 2;
    return !path.empty() && IsSeparator(path[0], rules) ? 1 : 0;
}

std::string_view FolderName(std::string_view fullName, NameRules rules) {
    const std::string_view folder = fullName.substr(0, FindSplit(fullName, rules).dirEnd);
    const size_t root = RootLength(folder, rules);
    const size_t end = WithoutTrailingSeparators(folder, root, folder.size(), rules);
    const size_t start = ComponentStart(folder, root, end, rules);
    return folder.substr(start, end - start);
}

size_t ParentFolderLength(std::string_view name, NameRules rules) {
    const size_t root = RootLength(name, rules);
    const size_t end = WithoutTrailingSeparators(name, root, name.size(), rules);
    if (end <= root) return kNone;
    return ComponentStart(name, root, end, rules);
}

std::string_view RelativeName(std::string_view name, std::string_view folder, NameRules rules) {
    if (folder.empty() || name.size() <= folder.size() || SamePrefixLength(name, folder, rules) != folder.size())
        return name;
    return name.substr(folder.size());
}

std::string_view NameInItsFolder(std::string_view name, NameRules rules) {
    const size_t parent = ParentFolderLength(name, rules);
    return parent == kNone ? name : name.substr(parent);
}

void CommonFolderFinder::Add(std::string_view name) {
    const size_t parent = ParentFolderLength(name, m_rules);
    const std::string_view folder = parent == kNone ? std::string_view() : name.substr(0, parent);
    if (!m_any) {
        m_any = true;
        m_folder.assign(folder.data(), folder.size());
        m_rootLength = RootLength(m_folder, m_rules);
        return;
    }
    size_t same = SamePrefixLength(m_folder, folder, m_rules);
    if (same == m_folder.size() && same == folder.size()) return;
    // Folders in common end at a separator: "C:\ab\" and "C:\ac\" share "C:\".
    same = ComponentStart(m_folder, 0, same, m_rules);
    // Less than a root ("\\" of two servers, "" of two drives) is no folder at all.
    m_folder.resize(same < m_rootLength ? 0 : same);
}
