// Win32 back end: the process entry point. It names the application after
// the executable and runs its InitInstance; the process ends when that returns.
// An object of its own on every Windows program's link line (framework/CMakeLists.txt):
// nothing in a program refers to WinMain, so the linker would not take it from the library.
#include "framework/win32/Win32.h"
#include <objbase.h>

#include <string>

#include "framework/WinApp.h"
#include "framework/win32/Utf16.h"

// Grows the buffer until the whole path fits, however long it is.
static std::string ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    // The shell's folder browser and document opening expect COM on this thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    app->SetModulePath(ModulePath());
    CWinApp::Guard([&] { app->InitInstance(); });
    if (SUCCEEDED(com)) ::CoUninitialize();
    return 0;
}
