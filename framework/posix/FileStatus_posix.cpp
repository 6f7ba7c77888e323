// POSIX back end of the file status: statx for the birth time, localtime_r for
// the zone's rule of each date, and a folder walk over open folder handles
// (openat, readdir's d_type) that never rebuilds a path per entry.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/FileStatus.h"
#include "framework/posix/FactError_posix.h"

namespace {

FileInstant Instant(const struct statx_timestamp& t) { return {t.tv_sec, t.tv_nsec}; }
FileInstant Instant(const struct timespec& t) {
    return {static_cast<int64_t>(t.tv_sec), static_cast<uint32_t>(t.tv_nsec)};
}

// The kernel or its sandbox may lack statx; stat then gives all but the birth time.
bool ReadWithStat(const std::string& path, FileStatus& status, FactFailure& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FailWith(errno, why);
    status.isFolder = S_ISDIR(st.st_mode);
    status.size = status.isFolder ? 0 : static_cast<uint64_t>(st.st_size);
    status.modified = Instant(st.st_mtim);
    status.created.reset();
    return true;
}

// The limits of the calendar years a file system can hold (1601-01-01 and
// 30827-12-31 23:59:59 UTC), as on Windows, where FILETIME ends.
constexpr int64_t kFirstSecond = -11644473600;
constexpr int64_t kLastSecond = 910692730085;

}  // namespace

bool ReadFileStatus(const std::string& path, FileStatus& status, FactFailure& why) {
    struct statx sx {};
    const unsigned wanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, wanted, &sx) != 0) {
        if (errno == ENOSYS) return ReadWithStat(path, status, why);
        return FailWith(errno, why);
    }
    status.isFolder = S_ISDIR(sx.stx_mode);
    status.size = status.isFolder ? 0 : sx.stx_size;
    status.modified = Instant(sx.stx_mtime);
    // Only a birth time the file system recorded; never the change time.
    if (sx.stx_mask & STATX_BTIME)
        status.created = Instant(sx.stx_btime);
    else
        status.created.reset();
    return true;
}

CivilTime ToCivilTime(FileInstant when, bool local) {
    const int64_t seconds = when.seconds < kFirstSecond  ? kFirstSecond
                            : when.seconds > kLastSecond ? kLastSecond
                                                         : when.seconds;
    const time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    if (local) {
        ::localtime_r(&t, &tm);
    } else {
        ::gmtime_r(&t, &tm);
    }
    CivilTime civil{};
    civil.year = tm.tm_year + 1900;
    civil.month = tm.tm_mon + 1;
    civil.day = tm.tm_mday;
    civil.hour = tm.tm_hour;
    civil.minute = tm.tm_min;
    civil.second = tm.tm_sec;
    civil.dayOfYear = tm.tm_yday + 1;
    civil.offsetMinutes = local ? static_cast<int>(tm.tm_gmtoff / 60) : 0;
    civil.utc = !local;
    return civil;
}

namespace {

// One folder being read: its stream and its name (for a failure's message).
// Each level down holds its folder open, so a tree deeper than the process's
// open-file limit (1,024 by default) fails as Unreadable ("Too many open
// files") rather than being guessed at.
struct OpenFolder {
    DIR* stream;
    std::string name;
};

class FolderWalk {
public:
    FolderWalk(const std::atomic<bool>& cancel, const std::function<void(uint64_t, uint64_t)>& progress)
        : m_cancel(cancel), m_progress(progress) {}
    ~FolderWalk() {
        for (OpenFolder& folder : m_open) ::closedir(folder.stream);
    }

    bool Run(const std::string& root, uint64_t& total, FactFailure& why) {
        // The folder given is followed if it is a link; nothing below it is.
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return FailWith(errno, why, root + ": ");
        if (!Push(fd, root, why)) return false;
        while (!m_open.empty()) {
            if (!Step(why)) return false;
        }
        if (m_progress) m_progress(m_files, m_bytes);
        total = m_bytes;
        return true;
    }

private:
    bool Push(int fd, std::string name, FactFailure& why) {
        DIR* stream = ::fdopendir(fd);
        if (!stream) {
            const int error = errno;
            ::close(fd);
            return FailWith(error, why, PathOf(name) + ": ");
        }
        m_open.push_back({stream, std::move(name)});
        return true;
    }

    // The path of a folder below the root (or the root), for a message only.
    std::string PathOf(const std::string& last) const {
        std::string path;
        for (const OpenFolder& folder : m_open) {
            path += folder.name;
            if (path.empty() || path.back() != '/') path += '/';
        }
        if (last.empty() && path.size() > 1) path.pop_back();
        return path + last;
    }

    bool Failed(int error, const std::string& name, FactFailure& why) const {
        return FailWith(error, why, PathOf(name) + ": ");
    }

    // Reads one entry of the innermost open folder.
    bool Step(FactFailure& why) {
        if (m_cancel.load(std::memory_order_relaxed)) {
            why = {FactError::Cancelled, {}};
            return false;
        }
        DIR* stream = m_open.back().stream;
        errno = 0;
        const struct dirent* entry = ::readdir(stream);
        if (!entry) {
            if (errno != 0) return Failed(errno, {}, why);
            ::closedir(stream);
            m_open.pop_back();
            return true;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) return true;
        const int folderFd = ::dirfd(stream);
        unsigned char type = entry->d_type;
        struct stat st {};
        bool statted = false;
        if (type == DT_UNKNOWN || type == DT_REG) {
            // A regular file's size needs its status; a file system without d_type needs it for the type.
            if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) return true;  // gone since it was listed
                return Failed(errno, name, why);
            }
            statted = true;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                // Gone, or replaced by a link since it was listed: nothing to count.
                if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return true;
                return Failed(errno, name, why);
            }
            return Push(fd, name, why);
        }
        if (type != DT_REG || !statted) return true;  // links, devices, pipes: not counted
        if (st.st_nlink > 1 && !m_linked.insert({st.st_dev, st.st_ino}).second) return true;
        ++m_files;
        m_bytes += static_cast<uint64_t>(st.st_size);
        if (m_progress && (m_files & 1023) == 0) m_progress(m_files, m_bytes);
        return true;
    }

    struct DeviceInode {
        size_t operator()(const std::pair<dev_t, ino_t>& key) const {
            return std::hash<uint64_t>()(static_cast<uint64_t>(key.second) * 31 + static_cast<uint64_t>(key.first));
        }
    };

    const std::atomic<bool>& m_cancel;
    const std::function<void(uint64_t, uint64_t)>& m_progress;
    std::vector<OpenFolder> m_open;
    std::unordered_set<std::pair<dev_t, ino_t>, DeviceInode> m_linked;  // files with several names, seen
    uint64_t m_files = 0, m_bytes = 0;
};

}  // namespace

bool SumFolderSize(const std::string& folder, const std::atomic<bool>& cancel,
                   const std::function<void(uint64_t files, uint64_t bytes)>& progress, uint64_t& total,
                   FactFailure& why) {
    FolderWalk walk(cancel, progress);
    return walk.Run(folder, total, why);
}
