// Win32 back end of the folder walk: each folder read once with
// FindFirstFileExW (basic information, large fetches: the short names and
// small buffers cost time on big folders), its entries sorted with the
// shell's comparison, then taken in order. Paths go to the system in their
// long form (\\?\C:\..., \\?\UNC\server\share\...), so that a deep tree is
// walked past MAX_PATH; the names listed keep the form they were dropped in.
#include "framework/win32/Win32.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "framework/FolderWalk.h"
#include "framework/win32/NaturalOrder_win32.h"
#include "framework/win32/Utf16.h"

namespace {

// The system's words for an error, without the line end it adds.
std::string Reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(text, length) : L"Error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) words.pop_back();
    return Narrow(words);
}

// The long form of path. GetFullPathNameW first resolves what the long form
// would take literally: '/' separators, "." and "..".
std::wstring LongForm(const std::wstring& path) {
    if (path.compare(0, 4, L"\\\\?\\") == 0) return path;
    DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(size);
    if (full.compare(0, 4, L"\\\\.\\") == 0) return full;  // a device's path stays as it is
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A link to elsewhere, never entered: a name-surrogate reparse point
// (symbolic link, junction, mount point), or one whose tag reads as 0, as
// Wine shows a Unix symbolic link.
bool IsLink(DWORD attributes, DWORD tag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (tag == 0 || IsReparseTagNameSurrogate(tag));
}

// Whether path (long form) is a folder to walk: a folder, not a link to one.
bool IsFolderToWalk(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // The tag comes with the folder's entry in its parent; a tag that cannot be read counts as a link's.
    std::wstring entry = path;
    while (!entry.empty() && IsSeparator(entry.back())) entry.pop_back();
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileExW(entry.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return false;
    ::FindClose(find);
    return !IsLink(data.dwFileAttributes, data.dwReserved0);
}

// One folder read and where its walk has got to.
struct Frame {
    size_t widePathLength = 0;  // its long form and separator, in the walker's wide path
    size_t pathLength = 0;      // its listed form and separator, in the walker's path
    std::vector<std::wstring> names;
    std::vector<char> folder;  // per name: a folder to enter
    std::vector<uint32_t> order;
    size_t next = 0;
};

class Walker {
public:
    Walker(const std::atomic<bool>& cancel, const std::function<void(uint64_t, uint64_t)>& progress, NameList& names,
           std::vector<WalkFailure>& failures)
        : m_cancel(cancel), m_progress(progress), m_names(names), m_failures(failures) {}

    bool Run(const std::string& root, const std::wstring& longRoot) {
        m_path = root;
        if (m_path.empty() || (m_path.back() != '\\' && m_path.back() != '/')) m_path += '\\';
        m_wide = longRoot;
        if (!IsSeparator(m_wide.back())) m_wide += L'\\';
        if (!Enter(root)) return !Cancelled();
        while (m_depth > 0) {
            if (Cancelled()) return false;
            Frame& top = m_frames[m_depth - 1];
            if (top.next == top.order.size()) {
                --m_depth;
                continue;
            }
            const uint32_t i = top.order[top.next++];
            m_path.resize(top.pathLength);
            m_path += Narrow(top.names[i]);
            if (!top.folder[i]) {
                m_names.Add(m_path);
                continue;
            }
            m_wide.resize(top.widePathLength);
            m_wide += top.names[i];
            m_wide += L'\\';
            const std::string folder = m_path;
            m_path += '\\';
            if (!Enter(folder) && Cancelled()) return false;
        }
        return true;
    }

private:
    bool Cancelled() const { return m_cancel.load(std::memory_order_relaxed); }

    // Reads the folder whose long form, separator included, is m_wide and
    // pushes it, its entries in order. False when it was not pushed
    // (reported, or cancelled).
    bool Enter(const std::string& folder) {
        WIN32_FIND_DATAW data;
        const HANDLE find = ::FindFirstFileExW((m_wide + L'*').c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                               nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            // A drive's root that holds nothing has not even "." and "..".
            if (error != ERROR_FILE_NOT_FOUND) m_failures.push_back({folder, Reason(error)});
            return false;
        }
        if (m_frames.size() == m_depth) m_frames.emplace_back();
        Frame& frame = m_frames[m_depth++];
        frame.widePathLength = m_wide.size();
        frame.pathLength = m_path.size();
        frame.names.clear();
        frame.folder.clear();
        frame.next = 0;
        ++m_foundFolders;
        bool read = true;
        do {
            if (Cancelled()) {
                read = false;
                break;
            }
            const wchar_t* name = data.cFileName;
            if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
            const bool isFolder =
                (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLink(data.dwFileAttributes, data.dwReserved0);
            frame.names.emplace_back(name);
            frame.folder.push_back(isFolder);
            if (!isFolder) ++m_foundFiles;
            if ((frame.names.size() & 4095) == 0) Report();
        } while (::FindNextFileW(find, &data));
        const DWORD error = read ? ::GetLastError() : ERROR_NO_MORE_FILES;
        ::FindClose(find);
        Report();
        // What was read so far is listed; the rest of the folder is reported.
        if (error != ERROR_NO_MORE_FILES) m_failures.push_back({folder, Reason(error)});
        return read && Sort(frame);
    }

    // Puts the entries in natural order; names it cannot tell apart in the order of their characters.
    bool Sort(Frame& frame) {
        const size_t count = frame.names.size();
        m_ranks.resize(count);
        if (!RankWideNamesNaturally(frame.names.data(), count, m_ranks.data(), &m_cancel)) return false;
        frame.order.resize(count);
        std::iota(frame.order.begin(), frame.order.end(), 0u);
        std::sort(frame.order.begin(), frame.order.end(), [&](uint32_t a, uint32_t b) {
            return m_ranks[a] != m_ranks[b] ? m_ranks[a] < m_ranks[b] : frame.names[a] < frame.names[b];
        });
        return true;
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
    std::string m_path;   // as listed
    std::wstring m_wide;  // as the system is given it
    std::vector<uint32_t> m_ranks;
};

}  // namespace

bool ListFilesBelow(const std::string& path, const std::atomic<bool>& cancel,
                    const std::function<void(uint64_t folders, uint64_t files)>& progress, NameList& names,
                    std::vector<WalkFailure>& failures) {
    const std::wstring longPath = LongForm(Widen(path));
    if (path.empty() || !IsFolderToWalk(longPath)) {
        names.Add(path);
        if (progress) progress(0, 1);
        return true;
    }
    Walker walker(cancel, progress, names, failures);
    return walker.Run(path, longPath);
}
