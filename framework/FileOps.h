// The file operations a careful save needs: a new file created exclusively and
// written through to the disk, what stands at a path, and replacing a file
// while keeping its attributes. The portable code decides what to do (which
// names to try, what to report); the back ends only do it, with the
// platform's own calls, and report success or failure.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Paths are UTF-8 on every platform: any name is the file it names.

// What stands at a path, as far as writing a file there is concerned.
enum class PathKind {
    Missing,       // nothing: a new file can be made there
    File,          // a file that may be replaced
    ReadOnlyFile,  // a file marked read-only (Windows' attribute; no write bit on POSIX)
    Other,         // a folder, a device, or a path that cannot be examined
};

// Examines path without opening it.
PathKind GetPathKind(const std::string& path);

// A file that did not exist before Create made it. It is never an existing
// file opened again, so creating one can never truncate somebody else's data.
// The object owns the open handle and closes it when it dies; the file stays
// on disk either way: removing it is up to the caller (RemoveFile).
class CNewFile {
public:
    enum class Created {
        Yes,
        NameTaken,  // something of that name exists already: try another name
        Failed,     // cannot be created there (no such folder, no right, bad name)
    };

    CNewFile() = default;
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;
    ~CNewFile();

    // Creates path as a new empty file open for writing (Windows CREATE_NEW,
    // POSIX O_CREAT|O_EXCL). Call once per object.
    Created Create(const std::string& path);

    // Appends bytes. False unless all of them were written.
    bool Write(std::string_view bytes);

    // Makes the data written so far reach the disk (FlushFileBuffers, fsync)
    // and closes the file. False if either failed; the file is closed anyway.
    bool CommitAndClose();

private:
    std::intptr_t m_handle = -1;  // HANDLE or file descriptor; -1 when none is open
};

// Moves the file from onto to. Where to exists, it is replaced in one step
// and the result keeps to's attributes (hidden, system, not indexed), its
// owner and its security settings, as far as the platform keeps them; where
// it does not, from is simply renamed. False on failure: to is then as it was,
// and from still exists unless it already became to.
bool MoveFileReplacing(const std::string& from, const std::string& to);

// Deletes a file. False if it could not be deleted.
bool RemoveFile(const std::string& path);

// std::fopen for a path; nullptr on failure. The portable code opens every
// other file it reads or writes through this.
std::FILE* FOpenUtf8(const std::string& path, const char* mode);
