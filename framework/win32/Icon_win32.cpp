// Win32 back end: the program's icons, from the executable's resources.
#include "framework/win32/Win32.h"

#include "framework/WinApp.h"

IconHandle CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDResource));
}
