// The recorder standing in for a web browser; see StandIns.h.
#include "StandIns.h"

#include <windows.h>

namespace e2e {

namespace {

// Sets the default value of HKEY_CLASSES_ROOT\`subkey`, creating the key if need be.
bool SetClassesDefault(const char* subkey, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, subkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG set = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

}  // namespace

std::string FolderOfThisProgram() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, n);
    return self.substr(0, self.find_last_of('\\') + 1);
}

bool RegisterRecorderAsBrowser() {
    CreateDirectoryA("C:\\rec", nullptr);
    const std::string recorder = FolderOfThisProgram() + "e2e_recorder.exe";
    return CopyFileA(recorder.c_str(), kRecorder, FALSE) && SetClassesDefault(".html", "htmlfile") &&
           SetClassesDefault("htmlfile\\shell\\open\\command", std::string("\"") + kRecorder + "\" \"%1\"");
}

}  // namespace e2e
