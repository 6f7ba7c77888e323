// The list's two operations: Clear, and a drop taking its files one by one.
#include "core/ListState.h"

#include <exception>

#include "core/FolderParts.h"

void ListState::Clear() {
    m_strOutput.clear();
    m_nFileCount = 0;
}

ListState::Drop::Drop(ListState& list) : m_list(list), m_template(list.m_strFormat, list.m_nameRules) {}

ListState::Drop::~Drop() {
    if (!m_anyFile) return;
    try {
        SplitLastFile();
    } catch (const std::exception&) {
        // Out of memory: empty parts rather than an earlier file's.
        FileNameParts& file = m_list.m_file;
        file.m_szDrive.clear();
        file.m_szDir.clear();
        file.m_szName.clear();
        file.m_szExt.clear();
    }
}

void ListState::Drop::SetCommonFolder(std::string_view folder) {
    m_commonFolder.assign(folder.data(), folder.size());
    m_hasCommonFolder = true;
}

bool ListState::Drop::AddFile(std::string_view fullName, const FileFacts* facts) {
    FileNameParts& file = m_list.m_file;
    // A check box reads 1 when checked; any other value leaves the slashes.
    // Where a backslash is part of a name, turning it into a slash would name
    // another file: such names are left as they are.
    const bool convert = m_list.m_bUnixSlashes == 1 && m_list.m_nameRules == NameRules::Windows;
    file.m_szFullName.assign(fullName.data(), fullName.size());
    if (convert) {
        ToUnixSlashes(file.m_szFullName);
        m_lastName.assign(fullName.data(), fullName.size());
    }
    m_anyFile = true;
    m_lastConverted = convert;
    // Unsigned arithmetic: past INT32_MAX the count wraps instead of being undefined.
    const int32_t before = m_list.m_nFileCount;
    m_list.m_nFileCount = static_cast<int32_t>(static_cast<uint32_t>(before) + 1u);
    // Only the views the template reads are set, each time: the others stay empty.
    m_view.fullName = file.m_szFullName;
    if (m_template.NeedsParts()) ViewParts(fullName, convert);
    if (m_template.NeedsFolders()) ViewFolders(fullName);
    if (m_template.AppendTo(m_list.m_strOutput, m_view, m_list.m_nFileCount, facts)) return true;
    m_list.m_nFileCount = before;
    return false;
}

// The parts as SplitFullName and ToUnixSlashes would leave them, cut from the
// name as dropped; only a converted directory needs a copy.
void ListState::Drop::ViewParts(std::string_view fullName, bool converted) {
    const FileNameSplit split = FindSplit(fullName, m_list.m_nameRules);
    FileNameView& parts = m_view;
    parts.drive = fullName.substr(0, split.driveEnd);
    parts.dir = fullName.substr(split.driveEnd, split.dirEnd - split.driveEnd);
    parts.name = fullName.substr(split.dirEnd, split.nameEnd - split.dirEnd);
    parts.ext = fullName.substr(split.nameEnd);
    if (converted) {
        m_convertedDir.assign(parts.dir.data(), parts.dir.size());
        ToUnixSlashes(m_convertedDir);
        parts.dir = m_convertedDir;
    }
}

// u and r, both from the name as dropped: a folder's name holds no
// separator, and a converted name keeps its length, so r is cut from it
// where it was cut from the name as dropped.
void ListState::Drop::ViewFolders(std::string_view fullName) {
    const NameRules rules = m_list.m_nameRules;
    if (m_template.NeedsFolderName()) m_view.folderName = FolderName(fullName, rules);
    if (m_template.Needs().relative) {
        const std::string_view relative =
            m_hasCommonFolder ? RelativeName(fullName, m_commonFolder, rules) : NameInItsFolder(fullName, rules);
        m_view.relative = std::string_view(m_list.m_file.m_szFullName).substr(fullName.size() - relative.size());
    }
}

void ListState::Drop::SplitLastFile() {
    FileNameParts& file = m_list.m_file;
    SplitName(m_lastConverted ? m_lastName : file.m_szFullName, file, m_list.m_nameRules);
    if (m_lastConverted) ToUnixSlashes(file.m_szDir);
}
