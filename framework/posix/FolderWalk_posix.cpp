// POSIX back end of the folder walk: each folder opened relative to its parent
// (openat, so no path grows past PATH_MAX), read once with readdir, its
// entries told apart by d_type (a stat only where the file system leaves it
// unknown), sorted, then taken in order with one stack frame per open folder.
// A folder is never entered through a link (O_NOFOLLOW), and a folder already
// open higher up (a bind mount of an ancestor) is reported, not entered again.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>

#include "framework/FolderWalk.h"
#include "framework/NaturalOrder.h"

namespace {

struct Entry {
    size_t begin, end;  // the name in the frame's names
    bool folder;
};

// One open folder and where its walk has got to.
struct Frame {
    DIR* dir = nullptr;
    dev_t device = 0;
    ino_t inode = 0;
    size_t pathLength = 0;  // the folder's path and its separator, in the walker's path
    std::string names;
    std::vector<Entry> entries;
    std::vector<uint32_t> order;
    size_t next = 0;

    std::string_view Name(const Entry& e) const { return std::string_view(names).substr(e.begin, e.end - e.begin); }
};

std::string Reason(int error) { return std::strerror(error); }

class Walker {
public:
    Walker(const std::atomic<bool>& cancel, const std::function<void(uint64_t, uint64_t)>& progress, NameList& names,
           std::vector<WalkFailure>& failures)
        : m_cancel(cancel), m_progress(progress), m_names(names), m_failures(failures) {}
    ~Walker() {
        for (size_t d = 0; d < m_depth; ++d) ::closedir(m_frames[d].dir);
    }

    bool Run(const std::string& root, int fd) {
        m_path = root;
        if (m_path.empty() || m_path.back() != '/') m_path += '/';
        if (!Enter(fd, root)) return !Cancelled();
        while (m_depth > 0) {
            if (Cancelled()) return false;
            Frame& top = m_frames[m_depth - 1];
            if (top.next == top.order.size()) {
                ::closedir(top.dir);
                top.dir = nullptr;
                --m_depth;
                continue;
            }
            const Entry& e = top.entries[top.order[top.next++]];
            m_path.resize(top.pathLength);
            m_path.append(top.Name(e));
            if (!e.folder) {
                m_names.Add(m_path);
                continue;
            }
            const int child = ::openat(::dirfd(top.dir), m_path.c_str() + top.pathLength,
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                // Replaced by a link or a file since it was read: listed as that.
                if (errno == ELOOP || errno == ENOTDIR)
                    m_names.Add(m_path);
                else
                    m_failures.push_back({m_path, Reason(errno)});
                continue;
            }
            const std::string folder = m_path;
            m_path += '/';
            if (!Enter(child, folder) && Cancelled()) return false;
        }
        return true;
    }

private:
    bool Cancelled() const { return m_cancel.load(std::memory_order_relaxed); }

    // Reads the folder open as fd (its path in m_path, separator included)
    // and pushes it, its entries in order. False when it was reported
    // instead, or when cancelled. Takes fd over.
    bool Enter(int fd, const std::string& folder) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            for (size_t d = 0; d < m_depth; ++d) {
                if (m_frames[d].device == st.st_dev && m_frames[d].inode == st.st_ino) {
                    ::close(fd);
                    m_failures.push_back({folder, "The folder is inside itself (mounted there again)"});
                    return false;
                }
            }
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            m_failures.push_back({folder, Reason(errno)});
            ::close(fd);
            return false;
        }
        if (m_frames.size() == m_depth) m_frames.emplace_back();
        Frame& frame = m_frames[m_depth++];
        frame.dir = dir;
        frame.device = st.st_dev;
        frame.inode = st.st_ino;
        frame.pathLength = m_path.size();
        frame.names.clear();
        frame.entries.clear();
        frame.next = 0;
        ++m_foundFolders;
        const bool read = Read(frame, folder);
        Report();
        if (!read || !Sort(frame)) return false;
        return true;
    }

    bool Read(Frame& frame, const std::string& folder) {
        for (;;) {
            if (Cancelled()) return false;
            errno = 0;
            const dirent* d = ::readdir(frame.dir);
            if (!d) {
                // What was read so far is listed; the rest of the folder is reported.
                if (errno != 0) m_failures.push_back({folder, Reason(errno)});
                return true;
            }
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            bool isFolder = d->d_type == DT_DIR;
            if (d->d_type == DT_UNKNOWN) {
                struct stat st {};
                isFolder = ::fstatat(::dirfd(frame.dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
            }
            const size_t begin = frame.names.size();
            frame.names.append(name);
            frame.entries.push_back({begin, frame.names.size(), isFolder});
            if (!isFolder) ++m_foundFiles;
            if ((frame.entries.size() & 4095) == 0) Report();
        }
    }

    // Puts the entries in natural order; names it cannot tell apart by their bytes.
    bool Sort(Frame& frame) {
        const size_t count = frame.entries.size();
        m_views.resize(count);
        for (size_t i = 0; i < count; ++i) m_views[i] = frame.Name(frame.entries[i]);
        frame.order.resize(count);
        return SortNamesNaturally(m_views.data(), count, frame.order.data(), &m_cancel);
    }

    // Hands the folders and files found since the last report to progress.
    void Report() {
        if (m_progress && (m_foundFolders || m_foundFiles)) m_progress(m_foundFolders, m_foundFiles);
        m_foundFolders = m_foundFiles = 0;
    }

    const std::atomic<bool>& m_cancel;
    const std::function<void(uint64_t, uint64_t)>& m_progress;
    NameList& m_names;
    std::vector<WalkFailure>& m_failures;
    uint64_t m_foundFolders = 0, m_foundFiles = 0;
    std::vector<Frame> m_frames;  // kept between folders, so their buffers are reused
    size_t m_depth = 0;
    std::string m_path;
    std::vector<std::string_view> m_views;
};

}  // namespace

bool ListFilesBelow(const std::string& path, const std::atomic<bool>& cancel,
                    const std::function<void(uint64_t folders, uint64_t files)>& progress, NameList& names,
                    std::vector<WalkFailure>& failures) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        names.Add(path);
        if (progress) progress(0, 1);
        return true;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failures.push_back({path, Reason(errno)});
        return true;
    }
    Walker walker(cancel, progress, names, failures);
    return walker.Run(path, fd);
}
