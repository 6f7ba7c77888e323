// POSIX back end of the file operations: O_CREAT|O_EXCL, fsync, and rename
// with the replaced file's mode and owner given to the new one first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileNameParts.h"
#include "framework/FileOps.h"

namespace {

int AsFd(std::intptr_t h) { return static_cast<int>(h); }

// The folder a path is in, for syncing the rename itself to the disk.
std::string FolderOf(const std::string& path) {
    const std::string_view folder = FolderPart(path, NameRules::Posix);
    if (!folder.empty()) return std::string(folder);
    return path.rfind('/', 0) == 0 ? "/" : ".";
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// A file counts as read-only when nobody may write it by its mode, or when
// this process may not: root may write anything, but a file without a write
// bit is as read-only here as one with the attribute on Windows.
PathKind GetPathKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    if (!S_ISREG(st.st_mode)) return PathKind::Other;
    const bool writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
    return writable ? PathKind::File : PathKind::ReadOnlyFile;
}

CNewFile::~CNewFile() {
    if (m_handle != -1) ::close(AsFd(m_handle));
}

CNewFile::Created CNewFile::Create(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? Created::NameTaken : Created::Failed;
    m_handle = fd;
    return Created::Yes;
}

bool CNewFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(AsFd(m_handle), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool CNewFile::CommitAndClose() {
    const bool synced = ::fsync(AsFd(m_handle)) == 0;
    const bool closed = ::close(AsFd(m_handle)) == 0;
    m_handle = -1;
    return synced && closed;
}

bool MoveFileReplacing(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::stat(to.c_str(), &st) == 0) {
        // Only root may give a file away; for anyone else the new file is
        // already theirs, as the old one most likely was. The mode comes
        // second, because a change of owner clears the set-id bits.
        if (::chown(from.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM) return false;
        if (::chmod(from.c_str(), st.st_mode & 07777) != 0) return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolder(to);
    return true;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::FILE* FOpenUtf8(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
