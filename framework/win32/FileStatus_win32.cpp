// Win32 back end of the file status: the attributes Windows keeps in the
// folder (a handle only for a link, to follow it), the time zone's rules for
// the year of each date (GetTimeZoneInformationForYear, from Windows Vista SP1), and a folder walk with FindFirstFileExW's basic,
// large-fetch listing over \\?\ paths, so that depth is no limit.
#include "framework/win32/Win32.h"

#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "framework/FileStatus.h"
#include "framework/win32/FactError_win32.h"
#include "framework/win32/Utf16.h"

namespace {

// Seconds from 1601-01-01, where FILETIME starts, to 1970-01-01.
constexpr int64_t kEpochSeconds = 11644473600;
constexpr uint64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
// The last second a SYSTEMTIME can hold: 30827-12-31 23:59:59.
constexpr int64_t kLastSecond = 910692730085;

FileInstant InstantOf(const FILETIME& time) {
    const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return {static_cast<int64_t>(ticks / kTicksPerSecond) - kEpochSeconds,
            static_cast<uint32_t>(ticks % kTicksPerSecond) * 100};
}

bool IsZero(const FILETIME& time) { return time.dwHighDateTime == 0 && time.dwLowDateTime == 0; }

// What every way of asking gives: attributes, times, size.
struct Attributes {
    DWORD attributes;
    FILETIME created, written;
    DWORD sizeHigh, sizeLow;
};

void SetStatus(const Attributes& a, FileStatus& status) {
    status.isFolder = (a.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.size = status.isFolder ? 0 : (static_cast<uint64_t>(a.sizeHigh) << 32) | a.sizeLow;
    status.modified = InstantOf(a.written);
    // A file system that keeps no creation time reports zero.
    if (IsZero(a.created))
        status.created.reset();
    else
        status.created = InstantOf(a.created);
}

// A link's facts are its target's: a handle opened through the link reads them.
bool ReadThroughLink(const std::wstring& path, Attributes& a, FactFailure& why) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FailWith(::GetLastError(), why);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = ::GetFileInformationByHandle(file, &info) != FALSE;
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!read) return FailWith(error, why);
    a = {info.dwFileAttributes, info.ftCreationTime, info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow};
    return true;
}

int DayOfYear(const SYSTEMTIME& t) {
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int year = t.wYear;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return before[t.wMonth - 1] + t.wDay + (leap && t.wMonth > 2 ? 1 : 0);
}

uint64_t TicksOf(const SYSTEMTIME& t) {
    FILETIME time{};
    ::SystemTimeToFileTime(&t, &time);
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool SameZone(const DYNAMIC_TIME_ZONE_INFORMATION& a, const DYNAMIC_TIME_ZONE_INFORMATION& b) {
    return a.Bias == b.Bias && a.StandardBias == b.StandardBias && a.DaylightBias == b.DaylightBias &&
           std::memcmp(&a.StandardDate, &b.StandardDate, sizeof a.StandardDate) == 0 &&
           std::memcmp(&a.DaylightDate, &b.DaylightDate, sizeof a.DaylightDate) == 0 &&
           std::wcscmp(a.TimeZoneKeyName, b.TimeZoneKeyName) == 0 &&
           a.DynamicDaylightTimeDisabled == b.DynamicDaylightTimeDisabled;
}

// The system zone's rules for each year asked, kept while the zone stays the
// same: reading a year's rules walks the registry (0.4 to 3 ms a year under
// Wine), and a drop may convert two times for each of many files. Whether the
// user changed the zone is asked at most once a second.
SRWLOCK g_zoneLock = SRWLOCK_INIT;
DYNAMIC_TIME_ZONE_INFORMATION g_zone{};
bool g_zoneKnown = false;
ULONGLONG g_zoneCheckedAt = 0;
std::vector<std::pair<WORD, TIME_ZONE_INFORMATION>> g_years;
constexpr ULONGLONG kZoneCheckMs = 1000;
constexpr size_t kYearsKept = 64;

struct ZoneLock {
    ZoneLock() { ::AcquireSRWLockExclusive(&g_zoneLock); }
    ~ZoneLock() { ::ReleaseSRWLockExclusive(&g_zoneLock); }
};

// The zone's rules (its dynamic daylight saving time) for year. False where
// there are none to apply: no zone known, or daylight saving time turned off
// by the user, when the zone's current rules (which then have none) apply.
bool RulesForYear(WORD year, TIME_ZONE_INFORMATION& rules) {
    const ZoneLock lock;
    const ULONGLONG now = ::GetTickCount64();
    if (!g_zoneKnown || now - g_zoneCheckedAt >= kZoneCheckMs) {
        DYNAMIC_TIME_ZONE_INFORMATION zone{};
        const bool known = ::GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
        if (!known || !g_zoneKnown || !SameZone(zone, g_zone)) g_years.clear();
        g_zone = zone;
        g_zoneKnown = known;
        g_zoneCheckedAt = now;
    }
    if (!g_zoneKnown || g_zone.DynamicDaylightTimeDisabled) return false;
    for (const auto& kept : g_years) {
        if (kept.first == year) {
            rules = kept.second;
            return true;
        }
    }
    if (!::GetTimeZoneInformationForYear(year, &g_zone, &rules)) return false;
    if (g_years.size() >= kYearsKept) g_years.clear();
    g_years.emplace_back(year, rules);
    return true;
}

}  // namespace

bool ReadFileStatus(const std::string& path, FileStatus& status, FactFailure& why) {
    const std::wstring wide = Widen(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    Attributes a{};
    if (::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        a = {data.dwFileAttributes, data.ftCreationTime, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow};
    } else {
        const DWORD error = ::GetLastError();
        // A file the system holds open for itself (pagefile.sys) cannot be
        // asked directly; its folder's listing still tells.
        if (error != ERROR_SHARING_VIOLATION) return FailWith(error, why);
        WIN32_FIND_DATAW found{};
        const HANDLE search =
            ::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE) return FailWith(error, why);
        ::FindClose(search);
        a = {found.dwFileAttributes, found.ftCreationTime, found.ftLastWriteTime, found.nFileSizeHigh,
             found.nFileSizeLow};
    }
    if ((a.attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !ReadThroughLink(wide, a, why)) return false;
    SetStatus(a, status);
    return true;
}

CivilTime ToCivilTime(FileInstant when, bool local) {
    const int64_t seconds = when.seconds < -kEpochSeconds ? -kEpochSeconds
                            : when.seconds > kLastSecond  ? kLastSecond
                                                          : when.seconds;
    const uint64_t ticks = static_cast<uint64_t>(seconds + kEpochSeconds) * kTicksPerSecond;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    ::FileTimeToSystemTime(&time, &utc);
    SYSTEMTIME shown = utc;
    int offset = 0;
    if (local) {
        TIME_ZONE_INFORMATION rules{};
        const bool forYear = RulesForYear(utc.wYear, rules);
        if (!::SystemTimeToTzSpecificLocalTime(forYear ? &rules : nullptr, &utc, &shown)) shown = utc;
        // Offsets are whole minutes; the division keeps the sign.
        offset = static_cast<int>((static_cast<int64_t>(TicksOf(shown)) - static_cast<int64_t>(ticks)) /
                                  static_cast<int64_t>(60 * kTicksPerSecond));
    }
    CivilTime civil{};
    civil.year = shown.wYear;
    civil.month = shown.wMonth;
    civil.day = shown.wDay;
    civil.hour = shown.wHour;
    civil.minute = shown.wMinute;
    civil.second = shown.wSecond;
    civil.dayOfYear = DayOfYear(shown);
    civil.offsetMinutes = offset;
    civil.utc = !local;
    return civil;
}

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// The \\?\ form of a folder's full path, which no length limit applies to
// (a walk goes as deep as the tree does). Other paths go to the wide API as
// given, as every file call of this back end does.
std::wstring LongForm(const std::wstring& folder) {
    if (StartsWith(folder, L"\\\\?\\") || StartsWith(folder, L"\\\\.\\")) return folder;
    std::wstring full(folder.size() + MAX_PATH, L'\0');
    DWORD length = ::GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = ::GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    }
    if (length == 0 || length >= full.size()) return folder;
    full.resize(length);
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Reparse tags of the links a walk must not count: symbolic links of Windows and of
// its Linux subsystem. Junctions and mount points are folders, never entered.
constexpr DWORD kReparseTagLxSymlink = 0xA000001D;

bool IsLink(const WIN32_FIND_DATAW& found) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == kReparseTagLxSymlink;
}

class FolderWalk {
public:
    FolderWalk(const std::string& folder, const std::atomic<bool>& cancel,
               const std::function<void(uint64_t, uint64_t)>& progress)
        : m_folder(folder), m_cancel(cancel), m_progress(progress) {}
    ~FolderWalk() {
        for (HANDLE search : m_open) ::FindClose(search);
    }

    bool Run(uint64_t& total, FactFailure& why) {
        const std::wstring wide = Widen(m_folder);
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return FailWith(::GetLastError(), why, m_folder + ": ");
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FailWith(ERROR_DIRECTORY, why, m_folder + ": ");
        m_path = LongForm(wide);
        while (!m_path.empty() && (m_path.back() == L'\\' || m_path.back() == L'/')) m_path.pop_back();
        m_rootLength = m_path.size();
        // The given folder is followed if it is a link (the path leads through
        // it); nothing below it is.
        if (!Enter(why, true)) return false;
        while (!m_open.empty()) {
            if (!Step(why)) return false;
        }
        if (m_progress) m_progress(m_files, m_bytes);
        total = m_bytes;
        return true;
    }

private:
    // The folder at m_path, as the user would name it, for a message.
    std::string Shown() const {
        if (m_path.size() == m_rootLength) return m_folder;
        std::string shown = m_folder;
        while (!shown.empty() && (shown.back() == '\\' || shown.back() == '/')) shown.pop_back();
        return shown + Narrow(std::wstring_view(m_path).substr(m_rootLength));
    }

    // Opens the listing of the folder at m_path.
    bool Enter(FactFailure& why, bool root) {
        const size_t length = m_path.size();
        m_path += L"\\*";
        const HANDLE search = ::FindFirstFileExW(m_path.c_str(), FindExInfoBasic, &m_found, FindExSearchNameMatch,
                                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
        m_path.resize(length);
        if (search == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            // A drive's root has no "." entry: an empty one lists nothing at all;
            // and a folder gone since it was listed no longer counts.
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
                (!root && error == ERROR_PATH_NOT_FOUND)) {
                if (!m_lengths.empty()) m_path.resize(m_lengths.back());
                return true;
            }
            return FailWith(error, why, Shown() + ": ");
        }
        m_open.push_back(search);
        m_lengths.push_back(length);
        m_pending = true;
        return true;
    }

    // Takes one entry of the innermost open listing.
    bool Step(FactFailure& why) {
        if (m_cancel.load(std::memory_order_relaxed)) {
            why = {FactError::Cancelled, {}};
            return false;
        }
        if (!m_pending && !::FindNextFileW(m_open.back(), &m_found)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_NO_MORE_FILES) return FailWith(error, why, Shown() + ": ");
            ::FindClose(m_open.back());
            m_open.pop_back();
            m_lengths.pop_back();
            if (!m_lengths.empty()) m_path.resize(m_lengths.back());
            return true;
        }
        m_pending = false;
        const wchar_t* name = m_found.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'))) return true;
        const DWORD attributes = m_found.dwFileAttributes;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Junctions, mount points and folder links lead elsewhere: not entered.
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
            m_path += L'\\';
            m_path += name;
            return Enter(why, false);
        }
        if (IsLink(m_found)) return true;
        ++m_files;
        m_bytes += (static_cast<uint64_t>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
        if (m_progress && (m_files & 1023) == 0) m_progress(m_files, m_bytes);
        return true;
    }

    const std::string& m_folder;
    const std::atomic<bool>& m_cancel;
    const std::function<void(uint64_t, uint64_t)>& m_progress;
    std::wstring m_path;            // the folder being listed, in the \\?\ form
    size_t m_rootLength = 0;        // the given folder's part of m_path
    std::vector<HANDLE> m_open;     // the listings open, outermost first
    std::vector<size_t> m_lengths;  // m_path's length for each of them
    WIN32_FIND_DATAW m_found{};
    bool m_pending = false;  // m_found holds an entry FindFirstFileExW gave but Step has not taken
    uint64_t m_files = 0, m_bytes = 0;
};

}  // namespace

bool SumFolderSize(const std::string& folder, const std::atomic<bool>& cancel,
                   const std::function<void(uint64_t files, uint64_t bytes)>& progress, uint64_t& total,
                   FactFailure& why) {
    FolderWalk walk(folder, cancel, progress);
    return walk.Run(total, why);
}
