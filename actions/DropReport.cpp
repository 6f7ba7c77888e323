// The texts of the message after a drop. A refusal alone reads as it always has.
#include "actions/DropReport.h"

namespace {

// What follows "These files were left out: " for each reason.
const char* ReasonText(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::Refused:
        return "the template's quoted forms cannot write their names safely (a \" or a line end in a cmd.exe "
               "argument, say).";
    case LeftOutReason::Missing: return "they are not there any more (moved or deleted, or a link to nothing).";
    case LeftOutReason::Denied: return "the system denied access to them.";
    case LeftOutReason::Unreadable: return "they could not be read.";
    case LeftOutReason::NoCreatedTime:
        return "the template shows when they were created, and their file system does not record it.";
    case LeftOutReason::IsFolder: return "they are folders, and the template shows a digest of a file's content.";
    case LeftOutReason::FolderSize:
        return "they are folders whose size could not be added up: something inside could not be read.";
    }
    return "";
}

std::string MoreLine(size_t more) { return more == 0 ? std::string() : "\n... and " + std::to_string(more) + " more"; }

}  // namespace

LeftOut LeftOutFor(const FactFailure& why, bool folderSize) {
    if (folderSize) return {LeftOutReason::FolderSize, why.detail};
    switch (why.kind) {
    case FactError::Missing: return {LeftOutReason::Missing, {}};
    case FactError::Denied: return {LeftOutReason::Denied, {}};
    case FactError::NoCreatedTime: return {LeftOutReason::NoCreatedTime, {}};
    case FactError::IsFolder: return {LeftOutReason::IsFolder, {}};
    case FactError::Unreadable:
    case FactError::Cancelled: break;
    }
    return {LeftOutReason::Unreadable, why.detail};
}

void DropReport::Add(std::string_view name, const LeftOut& why) {
    if (m_files.size() < kMostNamed) m_files.push_back({why.reason, std::string(name), why.detail});
    ++m_filesLeftOut;
}

void DropReport::AddUnreadFolders(const std::vector<WalkFailure>& folders) {
    for (const WalkFailure& folder : folders) {
        if (m_folders.size() < kMostNamed) m_folders.push_back(folder);
        ++m_foldersUnread;
    }
}

std::string DropReport::Message() const {
    std::string text;
    // One paragraph per reason, in the order the reasons first came.
    for (size_t first = 0; first < m_files.size(); ++first) {
        const LeftOutReason reason = m_files[first].reason;
        bool seen = false;
        for (size_t i = 0; i < first && !seen; ++i) seen = m_files[i].reason == reason;
        if (seen) continue;
        if (!text.empty()) text += "\n\n";
        text += "These files were left out: ";
        text += ReasonText(reason);
        text += "\n";
        for (size_t i = first; i < m_files.size(); ++i) {
            if (m_files[i].reason != reason) continue;
            text += "\n" + m_files[i].name;
            if (!m_files[i].detail.empty()) text += " (" + m_files[i].detail + ")";
        }
    }
    text += MoreLine(m_filesLeftOut - m_files.size());
    if (!m_folders.empty()) {
        if (!text.empty()) text += "\n\n";
        text += "These folders could not be read, whole or in part; the rest was listed.\n";
        for (const WalkFailure& folder : m_folders) {
            text += "\n" + folder.folder;
            if (!folder.reason.empty()) text += " (" + folder.reason + ")";
        }
        text += MoreLine(m_foldersUnread - m_folders.size());
    }
    return text;
}
