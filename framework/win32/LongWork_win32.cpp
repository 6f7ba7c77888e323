// Win32 back end of long work: a message loop of its own on the window's thread until the
// worker ends, with the window's controls held (or its input dropped) meanwhile and the
// progress window from half a second on. The window is never disabled: it still takes drops,
// moves, paints and answers other programs' messages.
#include "framework/win32/Win32.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "framework/LongWorkWait.h"
#include "framework/Wnd.h"
#include "framework/win32/ProgressWindow_win32.h"
#include "framework/win32/Utf16.h"

namespace {

using Clock = std::chrono::steady_clock;

bool IsClassNamed(HWND hwnd, const wchar_t* name) {
    wchar_t cls[16];
    return ::GetClassNameW(hwnd, cls, 16) && ::lstrcmpiW(cls, name) == 0;
}

// The window's controls while the work runs: buttons and check boxes disabled, edits
// read-only (they can still be scrolled, selected and copied from); all as they were after,
// and the focus back where it was.
class HeldControls {
public:
    explicit HeldControls(HWND window) : m_window(window) {
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(window, focus)) m_focus = focus;
        ::EnumChildWindows(window, Hold, reinterpret_cast<LPARAM>(this));
        // A disabled control cannot keep the keyboard: the first control that can takes it.
        if (m_focus && !::IsWindowEnabled(m_focus))
            if (const HWND next = ::GetNextDlgTabItem(window, nullptr, FALSE)) ::SetFocus(next);
    }
    HeldControls(const HeldControls&) = delete;
    HeldControls& operator=(const HeldControls&) = delete;
    ~HeldControls() {
        for (HWND edit : m_edits)
            if (::IsWindow(edit)) ::SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
        for (HWND button : m_buttons)
            if (::IsWindow(button)) ::EnableWindow(button, TRUE);
        const HWND focus = ::GetFocus();
        if (m_focus && ::IsWindow(m_focus) && (!focus || focus == m_window || ::IsChild(m_window, focus)))
            ::SetFocus(m_focus);
    }

private:
    static BOOL CALLBACK Hold(HWND child, LPARAM self) {
        auto* held = reinterpret_cast<HeldControls*>(self);
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if (IsClassNamed(child, L"Button")) {
            if ((style & BS_TYPEMASK) != BS_GROUPBOX && ::IsWindowEnabled(child)) {
                ::EnableWindow(child, FALSE);
                held->m_buttons.push_back(child);
            }
        } else if (IsClassNamed(child, L"Edit")) {
            if (!(style & ES_READONLY)) {
                ::SendMessageW(child, EM_SETREADONLY, TRUE, 0);
                held->m_edits.push_back(child);
            }
        }
        return TRUE;
    }

    HWND m_window;
    HWND m_focus = nullptr;
    std::vector<HWND> m_buttons;
    std::vector<HWND> m_edits;
};

// The window takes no drops while this lives (the shell shows that it refuses them).
class RefusedDrops {
public:
    explicit RefusedDrops(HWND window)
        : m_window(window), m_accepted((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0) {
        if (m_accepted) ::DragAcceptFiles(window, FALSE);
    }
    RefusedDrops(const RefusedDrops&) = delete;
    RefusedDrops& operator=(const RefusedDrops&) = delete;
    ~RefusedDrops() {
        if (m_accepted && ::IsWindow(m_window)) ::DragAcceptFiles(m_window, TRUE);
    }

private:
    HWND m_window;
    bool m_accepted;
};

class EventHandle {
public:
    EventHandle() : m_handle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~EventHandle() {
        if (m_handle) ::CloseHandle(m_handle);
    }
    EventHandle(const EventHandle&) = delete;
    EventHandle& operator=(const EventHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Clicks and keys in the client areas. The frames' own mouse messages are not input to the
// program: the window can still be moved and minimised, and its close box asks the dialog.
bool IsClientInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// What the loop does with one message.
void Dispatch(MSG& msg, HWND window, ProgressWindow* progress, const LongWorkWait& wait) {
    if (wait.mode == LongWorkMode::DiscardInput) {
        if (IsClientInput(msg.message)) return;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        // Escape cancels the work in whichever of the program's windows it is pressed: it is
        // not given to the dialog manager (cancel) nor to a multi-line edit (which would ask
        // its dialog to close).
        wait.work.Cancel();
        if (progress) progress->MarkCancelled();
        return;
    }
    if (progress && progress->Handle() && ::IsDialogMessageW(progress->Handle(), &msg)) return;
    if (::IsDialogMessageW(window, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

DWORD MillisecondsUntil(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

// Input that came after the loop's last look, while the worker ended.
void DropClientInput() {
    MSG msg;
    const UINT ranges[][2] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}};
    for (const auto& range : ranges)
        while (::PeekMessageW(&msg, nullptr, range[0], range[1], PM_REMOVE)) {
        }
}

}  // namespace

void WaitForLongWork(const LongWorkWait& wait) {
    const HWND window = static_cast<HWND>(wait.owner.GetSafeHwnd());
    const EventHandle ended;
    if (!window || !ended.Get()) {
        while (!wait.ended.WaitFor(std::chrono::milliseconds(100))) {
        }
        return;
    }
    std::optional<HeldControls> held;
    if (wait.mode != LongWorkMode::DiscardInput) held.emplace(window);
    std::optional<RefusedDrops> refused;
    if (wait.mode != LongWorkMode::QueueDrops) refused.emplace(window);
    std::unique_ptr<ProgressWindow> progress;

    const HANDLE endedHandle = ended.Get();
    wait.ended.SetWake([endedHandle] { ::SetEvent(endedHandle); });
    Clock::time_point nextUpdate = wait.started + kProgressWindowDelay;
    std::optional<WPARAM> quit;
    while (!wait.ended.HasEnded()) {
        if (wait.describe && Clock::now() >= nextUpdate) {
            if (!progress) {
                progress = std::make_unique<ProgressWindow>(window, Widen(wait.title), [&] { wait.work.Cancel(); });
                if (wait.work.IsCancelled()) progress->MarkCancelled();
                progress->Show(wait.describe(wait.work));
            } else {
                progress->Update(wait.describe(wait.work));
            }
            nextUpdate = Clock::now() + kProgressUpdateInterval;
        }
        const DWORD timeout = wait.describe ? MillisecondsUntil(nextUpdate) : INFINITE;
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &endedHandle, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) break;
        if (woke == WAIT_FAILED) ::Sleep(10);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                quit = msg.wParam;  // for the loop that waits for it, once this one is done
            else
                Dispatch(msg, window, progress.get(), wait);
            if (wait.ended.HasEnded() || (wait.describe && Clock::now() >= nextUpdate)) break;
        }
    }
    wait.ended.SetWake({});
    if (wait.mode == LongWorkMode::DiscardInput) DropClientInput();
    // The controls first, so that the window the progress window gives the keyboard back to
    // can take it.
    held.reset();
    progress.reset();
    if (quit) ::PostQuitMessage(static_cast<int>(*quit));
}
