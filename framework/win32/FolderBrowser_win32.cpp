// Win32 back end: the shell's folder browser.
#include "framework/win32/Win32.h"
#include <shlobj.h>

#include <string>

#include "framework/FolderBrowser.h"
#include "framework/win32/Utf16.h"

namespace {

class Win32ShellFolder : public CShellFolder {
public:
    explicit Win32ShellFolder(LPITEMIDLIST pidl) : m_pidl(pidl) {}
    ~Win32ShellFolder() override {
        IMalloc* malloc = nullptr;
        if (SUCCEEDED(::SHGetMalloc(&malloc))) {
            malloc->Free(m_pidl);
            malloc->Release();
        }
    }
    // The long form takes a buffer of any size: a deep folder is not cut.
    std::string GetPath() const override {
        std::wstring path(32768, L'\0');
        if (!::SHGetPathFromIDListEx(m_pidl, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
            return std::string();
        return Narrow(path.c_str());
    }

private:
    LPITEMIDLIST m_pidl;
};

}  // namespace

// Owned, the browser is a modal dialog over its owner: above it (also while
// the owner is in the topmost band) and with the owner disabled meanwhile.
std::unique_ptr<CShellFolder> BrowseForFolder(CWnd* pOwner, const std::string& title) {
    wchar_t displayName[MAX_PATH] = {};
    const std::wstring wideTitle = Widen(title);
    BROWSEINFOW bi{};
    bi.hwndOwner = pOwner ? static_cast<HWND>(pOwner->m_hWnd) : nullptr;
    bi.pszDisplayName = displayName;
    bi.lpszTitle = wideTitle.c_str();
    LPITEMIDLIST pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl) return nullptr;
    return std::make_unique<Win32ShellFolder>(pidl);
}
