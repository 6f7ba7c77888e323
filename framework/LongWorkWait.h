// Between RunLongWork's portable half and a back end: what the back end is given while the
// worker runs, and the one function it defines to keep the window going meanwhile.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "framework/LongWork.h"

// The worker's end, told to the window's thread. Thread-safe.
class WorkEndSignal {
public:
    // Called once by the worker when the work has returned (or thrown).
    void Notify();
    bool HasEnded() const;
    // Waits on the calling thread until the worker ended or `limit` passed; whether it ended.
    bool WaitFor(std::chrono::milliseconds limit) const;
    // `wake` is called once, when the worker ends, on the worker's thread and under this
    // signal's lock (so it must only post or set something, never wait); or at once, on the
    // caller's thread, if the worker ended already. Once HasEnded() is true, `wake` has
    // returned: whatever it touches may be freed. Cleared by the next SetWake.
    void SetWake(std::function<void()> wake);

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_ended = false;
    std::function<void()> m_wake;
};

struct LongWorkWait {
    std::chrono::steady_clock::time_point started;  // when the worker started
    CWnd& owner;
    const std::string& title;
    CLongWork& work;
    // Empty: no progress window. Never throws (RunLongWork catches for it).
    const std::function<ProgressText(const CLongWork&)>& describe;
    LongWorkMode mode;
    WorkEndSignal& ended;
};

// Defined by each back end: runs the window's events on the calling thread (the window's)
// until `wait.ended` says the worker ended, keeping the window as RunLongWork promises: its
// controls held or its input dropped, drops refused where the mode says so, the progress
// window from half a second on, Escape and Cancel calling wait.work.Cancel(). Restores the
// window before it returns. A window without a handle: only waits.
void WaitForLongWork(const LongWorkWait& wait);

// The delays every back end keeps to.
constexpr std::chrono::milliseconds kProgressWindowDelay{500};
constexpr std::chrono::milliseconds kProgressUpdateInterval{100};
