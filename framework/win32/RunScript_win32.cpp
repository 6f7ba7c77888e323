// Win32 back end: running a command script through the command interpreter.
#include "framework/win32/Win32.h"

#include <string>

#include "core/FileNameParts.h"
#include "framework/RunScript.h"
#include "framework/win32/Utf16.h"

namespace {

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
        ::CloseHandle(pi.hThread);
        // On the long work's worker (RunScript.h): the window's thread serves the window.
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::CloseHandle(pi.hProcess);
    }
    ::SetEnvironmentVariableW(kScriptVariable, nullptr);
    return started;
}

}  // namespace

ScriptRun RunScript(const std::string& scriptPath) {
    return RunInterpreter(scriptPath) ? ScriptRun::Finished : ScriptRun::NotStarted;
}
