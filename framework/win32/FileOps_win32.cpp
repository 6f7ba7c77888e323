// Win32 back end of the file operations: CREATE_NEW, FlushFileBuffers and
// ReplaceFile, with the attributes carried over by hand; every path goes to
// the wide API, so that a name outside the ANSI code page is the file it names.
#include "framework/win32/Win32.h"

#include "framework/FileOps.h"
#include "framework/win32/Utf16.h"

namespace {

HANDLE AsHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// The attributes a replaced file keeps. Archive is left as the new write set
// it (the content did change); read-only never gets this far.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives to the kept attributes of the file it replaced. Windows' ReplaceFile
// already does; Wine's does not carry the hidden attribute over.
void KeepAttributes(const std::wstring& to, DWORD before) {
    const DWORD now = ::GetFileAttributesW(to.c_str());
    if (now == INVALID_FILE_ATTRIBUTES) return;
    const DWORD wanted = (now & ~kKeptAttributes) | (before & kKeptAttributes);
    if (wanted != now) ::SetFileAttributesW(to.c_str(), wanted);
}

}  // namespace

PathKind GetPathKind(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Missing : PathKind::Other;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return PathKind::Other;
    return attributes & FILE_ATTRIBUTE_READONLY ? PathKind::ReadOnlyFile : PathKind::File;
}

CNewFile::~CNewFile() {
    if (m_handle != -1) ::CloseHandle(AsHandle(m_handle));
}

CNewFile::Created CNewFile::Create(const std::string& path) {
    const HANDLE h =
        ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Created::NameTaken : Created::Failed;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return Created::Yes;
}

bool CNewFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(bytes.size() < 0x40000000u ? bytes.size() : 0x40000000u);
        DWORD written = 0;
        if (!::WriteFile(AsHandle(m_handle), bytes.data(), piece, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool CNewFile::CommitAndClose() {
    const bool flushed = ::FlushFileBuffers(AsHandle(m_handle)) != FALSE;
    const bool closed = ::CloseHandle(AsHandle(m_handle)) != FALSE;
    m_handle = -1;
    return flushed && closed;
}

bool MoveFileReplacing(const std::string& fromPath, const std::string& toPath) {
    const std::wstring from = Widen(fromPath), to = Widen(toPath);
    const DWORD before = ::GetFileAttributesW(to.c_str());
    if (before == INVALID_FILE_ATTRIBUTES)
        return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        KeepAttributes(to, before);
        return true;
    }
    // Without a backup name this error means the old file is already gone and
    // the new one still has its temporary name: finish the move by hand.
    if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT)
        return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    return false;
}

bool RemoveFile(const std::string& path) { return ::DeleteFileW(Widen(path).c_str()) != FALSE; }

std::FILE* FOpenUtf8(const std::string& path, const char* mode) {
    return ::_wfopen(Widen(path).c_str(), Widen(mode).c_str());
}
