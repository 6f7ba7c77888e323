// The portable half of long work: the shared progress, the worker thread, and the dialog told
// that one of its handlers waits. The window's side of the wait is the back end's.
#include "framework/LongWork.h"

#include <exception>
#include <thread>

#include "framework/Wnd.h"
#include "framework/LongWorkWait.h"

void CLongWork::AddDone(uint64_t files, uint64_t bytes) {
    m_filesDone.fetch_add(files, std::memory_order_relaxed);
    m_bytesDone.fetch_add(bytes, std::memory_order_relaxed);
}

void CLongWork::AddTotal(uint64_t files, uint64_t bytes) {
    m_filesTotal.fetch_add(files, std::memory_order_relaxed);
    m_bytesTotal.fetch_add(bytes, std::memory_order_relaxed);
}

void CLongWork::AddFound(uint64_t folders, uint64_t files) {
    m_foldersFound.fetch_add(folders, std::memory_order_relaxed);
    m_filesFound.fetch_add(files, std::memory_order_relaxed);
}

WorkCounts CLongWork::Counts() const {
    WorkCounts counts;
    counts.filesDone = m_filesDone.load(std::memory_order_relaxed);
    counts.filesTotal = m_filesTotal.load(std::memory_order_relaxed);
    counts.bytesDone = m_bytesDone.load(std::memory_order_relaxed);
    counts.bytesTotal = m_bytesTotal.load(std::memory_order_relaxed);
    counts.foldersFound = m_foldersFound.load(std::memory_order_relaxed);
    counts.filesFound = m_filesFound.load(std::memory_order_relaxed);
    return counts;
}

void CLongWork::SetCurrentName(std::string_view name) {
    const std::lock_guard<std::mutex> lock(m_nameLock);
    m_currentName.assign(name);
}

std::string CLongWork::CurrentName() const {
    const std::lock_guard<std::mutex> lock(m_nameLock);
    return m_currentName;
}

void WorkEndSignal::Notify() {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_ended = true;
    if (m_wake) m_wake();
    m_changed.notify_all();
}

bool WorkEndSignal::HasEnded() const {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_ended;
}

bool WorkEndSignal::WaitFor(std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, limit, [this] { return m_ended; });
}

void WorkEndSignal::SetWake(std::function<void()> wake) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake = std::move(wake);
    if (!m_ended || !m_wake) return;
    lock.unlock();
    m_wake();
}

// Tells the owner that one of its handlers waits for long work.
class LongWorkScope {
public:
    LongWorkScope(CWnd& owner, CLongWork& work, LongWorkMode mode) : m_owner(&owner) {
        owner.BeginLongWork(work.CancelFlag(), mode);
    }
    LongWorkScope(const LongWorkScope&) = delete;
    LongWorkScope& operator=(const LongWorkScope&) = delete;
    // May handle the drops queued meanwhile (outside a handler): after the worker is joined.
    void End() {
        if (m_owner) m_owner->EndLongWork();
        m_owner = nullptr;
    }

private:
    CWnd* m_owner;
};

namespace {

// Work that ends this soon never changes the window: no controls disabled for a moment.
constexpr std::chrono::milliseconds kQuietStart{20};

}  // namespace

WorkEnd RunLongWork(CWnd& owner, const std::string& title, const std::function<void(CLongWork&)>& work,
                    const std::function<ProgressText(const CLongWork&)>& describe, LongWorkMode mode) {
    const auto started = std::chrono::steady_clock::now();
    CLongWork shared;
    WorkEndSignal ended;
    std::exception_ptr workFailure;
    std::thread worker([&] {
        try {
            work(shared);
        } catch (...) {
            workFailure = std::current_exception();
        }
        ended.Notify();
    });

    // Called from the back end's event handlers, through which nothing may be thrown.
    std::exception_ptr describeFailure;
    std::function<ProgressText(const CLongWork&)> safeDescribe;
    if (describe) {
        safeDescribe = [&](const CLongWork& progress) {
            try {
                return describe(progress);
            } catch (...) {
                if (!describeFailure) describeFailure = std::current_exception();
                shared.Cancel();
                return ProgressText();
            }
        };
    }

    if (!ended.WaitFor(kQuietStart)) {
        LongWorkScope scope(owner, shared, mode);
        std::exception_ptr waitFailure;
        try {
            WaitForLongWork({started, owner, title, shared, safeDescribe, mode, ended});
        } catch (...) {
            // The window's side failed (no memory for the progress window, say); the worker
            // still has to end before its thread object goes.
            waitFailure = std::current_exception();
            shared.Cancel();
        }
        ended.SetWake({});  // whatever the back end's wake touched is gone
        while (!ended.WaitFor(std::chrono::milliseconds(100))) {
        }
        worker.join();
        scope.End();
        if (waitFailure) std::rethrow_exception(waitFailure);
    } else {
        worker.join();
    }
    if (workFailure) std::rethrow_exception(workFailure);
    if (describeFailure) std::rethrow_exception(describeFailure);
    return shared.IsCancelled() ? WorkEnd::Cancelled : WorkEnd::Finished;
}
