// Win32 back end: the progress window of long work, a small dialog of the layer's own built
// from a template in memory (not a resource of the program), owned by the waiting window.
#pragma once
#include "framework/win32/Win32.h"

#include <array>
#include <functional>
#include <string>

#include "framework/LongWork.h"

class ProgressWindow {
public:
    // Creates the window hidden, owned by `owner`, in the system's message font: three lines
    // of text, a progress bar and Cancel. Cancel (a click, Enter, Space), its close box and
    // Alt+F4 call `cancel` once and disable the button. Handle() is nullptr if the window
    // could not be created; every call then does nothing.
    ProgressWindow(HWND owner, const std::wstring& title, std::function<void()> cancel);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Shows it centred on its owner with `progress`, activated only when the owner was the
    // foreground window: a drop from another program's window leaves the keyboard there.
    void Show(const ProgressText& progress);
    void Update(const ProgressText& progress);
    // Cancel was asked for (here, or by Escape in any of the program's windows).
    void MarkCancelled();

    static constexpr int kLines = 3;

private:
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    HWND m_owner;
    std::function<void()> m_cancel;
    bool m_cancelled = false;
    std::array<std::wstring, kLines> m_lines;
    int m_permille = -2;  // nothing shown yet
};
