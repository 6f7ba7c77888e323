// The message after a drop: the names left out of the list, each with its
// reason, and the folders that could not be read whole. Only the first few are
// kept; the rest are counted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FileStatus.h"
#include "framework/FolderWalk.h"

// Why a name was left out of the list.
enum class LeftOutReason : uint8_t {
    Refused,        // a quoted form of the template cannot write the name safely
    Missing,        // nothing there any more, or a link to nothing
    Denied,         // the system refused access
    Unreadable,     // any other failure of the system (detail says which)
    NoCreatedTime,  // the template shows when it was created; the file system does not record it
    IsFolder,       // the template shows a digest; a folder has no content
    FolderSize,     // a folder's size could not be added up (detail names what inside failed)
};

struct LeftOut {
    LeftOutReason reason;
    std::string detail;  // the system's words, may be empty
};

// The reason a fact could not be had (anything but Cancelled) as the message gives it.
LeftOut LeftOutFor(const FactFailure& why, bool folderSize);

class DropReport {
public:
    // At most this many names of files are named, and as many folders.
    static constexpr size_t kMostNamed = 10;

    void AddRefused(std::string_view name) { Add(name, {LeftOutReason::Refused, {}}); }
    void Add(std::string_view name, const LeftOut& why);
    void AddUnreadFolders(const std::vector<WalkFailure>& folders);

    bool Empty() const { return m_filesLeftOut == 0 && m_foldersUnread == 0; }
    size_t FilesLeftOut() const { return m_filesLeftOut; }

    // The text: the files left out, grouped by reason in the order the
    // reasons first came, then the folders; "... and N more" past the limit.
    std::string Message() const;

private:
    struct Named {
        LeftOutReason reason;
        std::string name;
        std::string detail;
    };
    std::vector<Named> m_files;
    size_t m_filesLeftOut = 0;
    std::vector<WalkFailure> m_folders;
    size_t m_foldersUnread = 0;
};
