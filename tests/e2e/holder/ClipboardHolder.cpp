// A second program that holds the clipboard open, as a clipboard viewer does for a moment
// after every change. Started by the drop test:
//
//   e2e_clipboard_holder.exe HELD_EVENT RELEASE_EVENT MILLISECONDS
//
// Opens the clipboard (retrying for up to 10 s), sets the named event HELD_EVENT, and keeps
// the clipboard open until the named event RELEASE_EVENT is set or MILLISECONDS have
// passed, whichever is first. Exit code 0 if it held the clipboard, 1 if it never got it,
// 2 on bad arguments.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc != 4) return 2;
    HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, __argv[1]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, __argv[2]);
    const DWORD holdMs = static_cast<DWORD>(std::strtoul(__argv[3], nullptr, 10));
    if (held == nullptr || release == nullptr) return 2;
    const DWORD start = GetTickCount();
    while (!OpenClipboard(nullptr)) {
        if (GetTickCount() - start > 10000) return 1;
        Sleep(5);
    }
    SetEvent(held);
    WaitForSingleObject(release, holdMs);
    CloseClipboard();
    return 0;
}
