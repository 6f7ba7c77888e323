// Long work off the window's thread: reading contents, walking folders, waiting for a
// process. The work runs on a worker thread while the window stays responsive, and its end
// comes back to the window's thread as the return of one call, so a handler stays sequential.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/LongWorkMode.h"

class CWnd;

// The counts a piece of work keeps for its progress text. Which ones mean anything is the
// work's business: a drop counts files and bytes done of their totals, a walk counts the
// folders and files it found.
struct WorkCounts {
    uint64_t filesDone = 0, filesTotal = 0;
    uint64_t bytesDone = 0, bytesTotal = 0;
    uint64_t foldersFound = 0, filesFound = 0;
};

// What the worker and the window share while the work runs. Every member may be called from
// any thread; the counts and the name cost the worker an atomic add or a short lock.
class CLongWork {
public:
    CLongWork() = default;
    CLongWork(const CLongWork&) = delete;
    CLongWork& operator=(const CLongWork&) = delete;

    // Whether the user asked the work to stop (Cancel, Escape, closing the window). The work
    // polls it at least every tenth of a second and then returns soon, leaving its results
    // unused: RunLongWork reports Cancelled.
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // The same flag, for the layer's file calls that take one.
    const std::atomic<bool>& CancelFlag() const { return m_cancelled; }
    // Asks the work to stop. Called by the window's side; the work may call it too.
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    // The flag itself, which the owner window sets to cancel (CWnd::BeginLongWork).
    std::atomic<bool>& CancelFlag() { return m_cancelled; }

    void AddDone(uint64_t files, uint64_t bytes);
    void AddTotal(uint64_t files, uint64_t bytes);
    void AddFound(uint64_t folders, uint64_t files);
    // A snapshot; each count is exact, the set of them is not taken at one instant.
    WorkCounts Counts() const;

    // The name the work is busy with, for the progress text (copied).
    void SetCurrentName(std::string_view name);
    std::string CurrentName() const;

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<uint64_t> m_filesDone{0}, m_filesTotal{0}, m_bytesDone{0}, m_bytesTotal{0};
    std::atomic<uint64_t> m_foldersFound{0}, m_filesFound{0};
    mutable std::mutex m_nameLock;
    std::string m_currentName;
};

// What the progress window shows: the program formats it, the layer only shows it.
struct ProgressText {
    std::string text;   // a line or a few, '\n' between; each too long a line is shortened in the middle
    int permille = -1;  // how much is done, 0 to 1000; -1 when the total is not known (the bar only moves)
};

enum class WorkEnd { Finished, Cancelled };

// Runs `work` on a worker thread and returns on the window's thread once it has returned.
// Meanwhile the window keeps painting, moving and answering the window manager, and takes its
// input as `mode` says. From half a second on, a progress window owned by `owner` (caption
// `title`) shows what `describe` returns, asked about ten times a second on the window's
// thread, with a Cancel button; without `describe` there is none. Work that ends within 20 ms
// leaves the window untouched. An owner without a window: the call only waits.
//
// Cancelled when the work was asked to stop, whether or not it finished anyway; the caller
// then keeps nothing of it. An exception thrown by `work` ends it; one thrown by `describe`
// cancels the work, which is waited for; either is thrown again here, on the window's thread.
// Call it from a handler of `owner` (the window's thread); a handler may call it several
// times in turn, never from within `work` or `describe`.
WorkEnd RunLongWork(CWnd& owner, const std::string& title, const std::function<void(CLongWork&)>& work,
                    const std::function<ProgressText(const CLongWork&)>& describe = {},
                    LongWorkMode mode = LongWorkMode::QueueDrops);
