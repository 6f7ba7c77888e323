// What the file system says about a file without reading its content: whether
// it is a folder, its size, when it was last written and created, and the
// total size of a folder's files. Paths are UTF-8 on every platform, at full
// length. The back ends ask the platform's own calls and turn their failures
// into a FactFailure; the portable code decides what to tell the user.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/FileFacts.h"

// Why a fact could not be had.
enum class FactError {
    Missing,        // nothing at that path (any more)
    Denied,         // the system refused access
    Unreadable,     // any other failure of the system (a read error, a name it cannot take)
    NoCreatedTime,  // the file system does not record when a file was created
    IsFolder,       // a folder has no content to digest
    Cancelled,      // the caller's cancel flag was set
};
struct FactFailure {
    FactError kind;
    std::string detail;  // the system's words (and the folder, for a folder's size); may be empty
};

struct FileStatus {
    bool isFolder;
    uint64_t size;         // a file's size in bytes; 0 for a folder (SumFolderSize gives its files' total)
    FileInstant modified;  // the last write of the content
    std::optional<FileInstant> created;  // Windows' creation time, Linux's birth time; empty where
                                         // the file system does not record it
};

// Reads path's status. Follows links: a link's facts are those of what it
// points to, and a link to nothing is Missing. False on failure, with why set.
bool ReadFileStatus(const std::string& path, FileStatus& status, FactFailure& why);

// The calendar form of an instant. local: the system's time zone, with the
// zone's rule for that date (summer time for a summer date, whatever today
// is), offsetMinutes east of UTC; otherwise UTC (offsetMinutes 0, utc true).
// Seconds are whole (truncated). An instant outside the years a file system
// can hold (1601 to 30827) is taken as the nearest end of that range.
CivilTime ToCivilTime(FileInstant when, bool local);

// The total size of the files below folder, all levels down: the apparent
// sizes of regular files, never the folders' own. Links (symbolic links;
// junctions and mount points on Windows) are neither followed nor counted; a
// link given as folder itself is followed. On Linux a file with several hard
// links below the folder counts once, as du counts it; Windows counts each
// name, as Explorer does. A file or folder that vanishes during the walk no
// longer counts. progress, when set, is called now and then on this thread
// with the files and bytes counted so far; cancel is checked at every entry.
// False on failure, with why set and total untouched: a folder that cannot be
// read is Denied or Unreadable with that folder named in why.detail (never a
// partial total), a cancelled walk is Cancelled.
bool SumFolderSize(const std::string& folder, const std::atomic<bool>& cancel,
                   const std::function<void(uint64_t files, uint64_t bytes)>& progress, uint64_t& total,
                   FactFailure& why);
