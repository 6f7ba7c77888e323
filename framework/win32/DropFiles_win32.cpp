// Reads a drop block once from start to end. Asking the drop for its names
// one index at a time rescans the block from its start on every call, which
// makes a large drop quadratic; the walk gives the same names in the same order.
#include "framework/win32/DropFiles_win32.h"

#include <shlobj.h>

#include <string>

#include "framework/win32/Utf16.h"

namespace {

// The bytes that may be read from p: the global block's size, or, for a
// block the shell did not allocate with GlobalAlloc, the rest of its region.
size_t ReadableBytes(HDROP hDrop, const void* p) {
    if (SIZE_T size = ::GlobalSize(hDrop)) return size;
    MEMORY_BASIC_INFORMATION info{};
    if (!::VirtualQuery(p, &info, sizeof info)) return 0;
    return static_cast<const char*>(info.BaseAddress) + info.RegionSize - static_cast<const char*>(p);
}

template <class Char>
size_t Length(const Char* s, size_t max) {
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

// Both kinds of block reach the layer as UTF-8: a wide name (the shell's
// on Windows NT) keeps every character; an ANSI name is read in the system's
// code page.
void EmitWide(const wchar_t* name, size_t length, const std::function<void(std::string_view)>& fn) {
    fn(Narrow(std::wstring_view(name, length)));
}

void EmitAnsi(const char* name, size_t length, std::wstring& wide, const std::function<void(std::string_view)>& fn) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, name, static_cast<int>(length), nullptr, 0);
    wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, name, static_cast<int>(length), wide.data(), n);
    EmitWide(wide.data(), wide.size(), fn);
}

template <class Char, class Emit>
UINT Walk(const DROPFILES* block, size_t size, Emit emit) {
    if (size < sizeof(DROPFILES) || block->pFiles >= size) return 0;
    const auto* p = reinterpret_cast<const Char*>(reinterpret_cast<const char*>(block) + block->pFiles);
    size_t left = (size - block->pFiles) / sizeof(Char);
    UINT count = 0;
    while (left > 0 && *p) {
        const size_t n = Length(p, left);
        if (n == left) break;  // no terminating NUL inside the block: not a name
        emit(p, n);
        ++count;
        p += n + 1;
        left -= n + 1;
    }
    return count;
}

template <class Emit>
UINT WalkDrop(HDROP hDrop, Emit emitAnsi, std::function<void(const wchar_t*, size_t)> emitWide) {
    struct Lock {
        HDROP h;
        const DROPFILES* block;
        explicit Lock(HDROP drop) : h(drop), block(static_cast<const DROPFILES*>(::GlobalLock(drop))) {}
        ~Lock() {
            if (block) ::GlobalUnlock(h);
        }
    } lock(hDrop);
    if (!lock.block) return 0;
    const size_t size = ReadableBytes(hDrop, lock.block);
    return lock.block->fWide ? Walk<wchar_t>(lock.block, size, emitWide) : Walk<char>(lock.block, size, emitAnsi);
}

}  // namespace

void Win32DropFiles::ForEachName(const std::function<void(std::string_view)>& fn) const {
    std::wstring wide;
    WalkDrop(
        m_hDrop, [&](const char* name, size_t n) { EmitAnsi(name, n, wide, fn); },
        [&](const wchar_t* name, size_t n) { EmitWide(name, n, fn); });
}
