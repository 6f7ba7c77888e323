// Win32 back end: the shell's folder browser, document opening, and running
// a command script through the command interpreter.
#include "framework/win32/Win32.h"
#include <shlobj.h>

#include <string>

#include "core/FileNameParts.h"
#include "core/QuoteTargets.h"
#include "framework/Shell.h"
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

// The interpreter named by COMSPEC when that program exists, else cmd.exe
// found along the usual search path.
std::wstring Interpreter() {
    std::wstring comspec(MAX_PATH, L'\0');
    DWORD n = ::GetEnvironmentVariableW(L"COMSPEC", comspec.data(), static_cast<DWORD>(comspec.size()));
    if (n >= comspec.size()) {  // longer than MAX_PATH: n is the size it needs
        comspec.resize(n);
        n = ::GetEnvironmentVariableW(L"COMSPEC", comspec.data(), static_cast<DWORD>(comspec.size()));
    }
    if (n > 0 && n < comspec.size()) {
        comspec.resize(n);
        if (::GetFileAttributesW(comspec.c_str()) != INVALID_FILE_ATTRIBUTES) return comspec;
    }
    return L"cmd.exe";
}

// The interpreter runs in the script's folder and is given the script's bare
// name, so no character of the folder's path is ever parsed as syntax:
// quoting cannot protect %, which the interpreter expands even inside quotes.
// A network folder cannot be the interpreter's current folder; there the
// full path travels in an environment variable, which it expands once, and
// the script enters the folder itself. /D keeps the registry's AutoRun
// commands (a cd to the profile, a chcp) from moving or changing it first;
// /V:OFF keeps a registry default of delayed expansion from reading a ! in a
// name as a variable.
constexpr wchar_t kScriptVariable[] = L"TARNIX_SCRIPT";

// Drops the clicks and keys that reached this thread's windows while it
// waited: the user made them at a window that took no input, and handling them
// now would act late (a click on Clear would empty the output after the run).
void DiscardInput() {
    MSG msg;
    const UINT ranges[][2] = {
        {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
    for (const auto& range : ranges)
        while (::PeekMessageW(&msg, nullptr, range[0], range[1], PM_REMOVE)) {
        }
}

bool RunInterpreter(const std::string& scriptPath) {
    const FileNameSplit split = FindSplit(scriptPath, NameRules::Windows);
    if (split.dirEnd == split.driveEnd) return false;  // no folder to run in
    std::wstring folder = Widen(FolderPart(scriptPath, NameRules::Windows));
    if (!folder.empty() && folder.back() == L':') folder += L'\\';  // "C:" alone means C:'s current folder
    const bool network = scriptPath.rfind("\\\\", 0) == 0;
    const std::wstring script =
        network ? std::wstring(L"\"\"%") + kScriptVariable + L"%\"\"" : Widen(scriptPath.substr(split.dirEnd));
    std::wstring line = L"\"" + Interpreter() + L"\" /D /V:OFF /c " + script;

    ::SetEnvironmentVariableW(kScriptVariable, Widen(scriptPath).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const bool started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          network ? nullptr : folder.c_str(), &si, &pi) != FALSE;
    if (started) {
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        DiscardInput();
    }
    ::SetEnvironmentVariableW(kScriptVariable, nullptr);
    return started;
}

}  // namespace

// Owned, the browser is a modal dialog over its owner: above it (also while
// the owner is in the topmost band) and with the owner disabled meanwhile.
std::unique_ptr<CShellFolder> AfxBrowseForFolder(CWnd* pOwner, const std::string& title) {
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

bool AfxShellOpen(CWnd* pOwner, const std::string& target) {
    HWND owner = pOwner ? static_cast<HWND>(pOwner->m_hWnd) : nullptr;
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

// The Windows program's manual goes beside it, and nowhere else.
std::string AfxFindManual(const std::string& besideProgram, const std::string&) { return besideProgram; }

// The page is opened as a file: address with the topic as its anchor, by the
// program registered for .html pages: given a file: address alone, the shell
// would take the anchor for part of the file's name.
bool AfxOpenManual(CWnd* pOwner, const std::string& manualPath, const std::string& topic) {
    if (::GetFileAttributesW(Widen(manualPath).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    const std::wstring url = Widen(ConvertText("file", manualPath, NameRules::Windows).value() + "#" + topic);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_CLASSNAME | SEE_MASK_FLAG_NO_UI;
    info.hwnd = pOwner ? static_cast<HWND>(pOwner->m_hWnd) : nullptr;
    info.lpVerb = L"open";
    info.lpFile = url.c_str();
    info.lpClass = L".html";
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

ScriptRun AfxRunScript(const std::string& scriptPath) {
    return RunInterpreter(scriptPath) ? ScriptRun::Finished : ScriptRun::NotStarted;
}

std::string AfxScriptNotStartedMessage() { return std::string(); }

bool AfxDeleteScript(const std::string& scriptPath) { return ::DeleteFileW(Widen(scriptPath).c_str()) != FALSE; }
