// CDialog's entry points from the back end: each handler run under the guard, and what the
// dialog takes while one of its handlers waits for long work (held commands, queued or
// refused drops, closing deferred until the handler has returned).
#include <string>
#include <utility>
#include <vector>

#include "framework/Dialog.h"
#include "framework/DropFiles.h"
#include "framework/WinApp.h"

namespace {

// A drop taken while long work ran, handled later from its copied names.
class QueuedDrop : public CDropFiles {
public:
    explicit QueuedDrop(const std::vector<std::string>& names) : m_names(names) {}
    void ForEachName(const std::function<void(std::string_view)>& fn) const override {
        for (const std::string& name : m_names) fn(name);
    }

private:
    const std::vector<std::string>& m_names;
};

}  // namespace

BOOL CDialog::DispatchCommand(UINT nID, CommandSource nSource) {
    if (m_longWork.cancel) {
        // The controls are disabled meanwhile; what still comes (Enter, Escape, a command
        // from another program) is not run later either: Escape stops the work.
        if (nID == kIdCancel && m_longWork.mode != LongWorkMode::DiscardInput)
            m_longWork.cancel->store(true, std::memory_order_relaxed);
        return TRUE;
    }
    BOOL handled = FALSE;
    RunHandler([&] { handled = OnCommand(nID, nSource); });
    return handled;
}

void CDialog::DispatchDropFiles(CDropFiles& drop) {
    if (m_longWork.cancel && m_longWork.mode != LongWorkMode::QueueDrops) return;
    // A drop waits for the handler that runs (long work, or the output box taking a long text
    // while the window answers) and for the drops before it.
    if (m_longWork.cancel || m_bHoldDrops || m_nRunningHandlers > 0 || !m_queuedDrops.empty()) {
        // The platform frees its drop data once this returns.
        std::vector<std::string> names;
        drop.ForEachName([&](std::string_view name) { names.emplace_back(name); });
        m_queuedDrops.push_back(std::move(names));
        return;
    }
    RunHandler([&] { HandleDrop(drop); });
}

void CDialog::DispatchClose() {
    if (m_longWork.cancel) {
        if (m_longWork.mode == LongWorkMode::DiscardInput) return;
        m_bCloseAfterHandler = true;
        m_longWork.cancel->store(true, std::memory_order_relaxed);
        return;
    }
    DispatchCommand(kIdCancel, CommandSource::Accelerator);
}

BOOL CDialog::DispatchSysCommand(UINT nID, std::intptr_t lParam) {
    const MessageMapEntry* e = FindEntry(MsgKind::SysCommand);
    if (!e || m_longWork.cancel) return FALSE;
    RunHandler([&] { (this->*e->onSysCommand)(nID, lParam); });
    return TRUE;
}

BOOL CDialog::DispatchContextMenu(CWnd* pWnd, CPoint point) {
    const MessageMapEntry* e = FindEntry(MsgKind::ContextMenu);
    if (!e || m_longWork.cancel) return FALSE;
    RunHandler([&] { (this->*e->onContextMenu)(pWnd, point); });
    return TRUE;
}

void CDialog::HandleDrop(CDropFiles& drop) {
    if (const MessageMapEntry* e = FindEntry(MsgKind::DropFiles)) (this->*e->onDrop)(drop);
}

void CDialog::RunHandler(const std::function<void()>& handler) {
    ++m_nRunningHandlers;
    CWinApp::Guard(handler);
    --m_nRunningHandlers;
    AfterHandlers();
}

// Once no handler runs any more: the drops that waited, in order (each may run long work
// and queue more behind it), or the close that waited.
void CDialog::AfterHandlers() {
    if (m_nRunningHandlers > 0 || m_bRunningQueue || m_longWork.cancel) return;
    m_bHoldDrops = false;
    m_bRunningQueue = true;
    while (!m_bCloseAfterHandler && !m_ended && !m_queuedDrops.empty()) {
        const std::vector<std::string> names = std::move(m_queuedDrops.front());
        m_queuedDrops.pop_front();
        QueuedDrop drop(names);
        RunHandler([&] { HandleDrop(drop); });
        m_bHoldDrops = false;
    }
    m_bRunningQueue = false;
    if (m_ended) m_queuedDrops.clear();
    if (m_bCloseAfterHandler) {
        m_bCloseAfterHandler = false;
        m_queuedDrops.clear();
        DispatchCommand(kIdCancel, CommandSource::Accelerator);
    }
}

void CDialog::BeginLongWork(std::atomic<bool>& cancel, LongWorkMode mode) {
    m_outerLongWork.push_back(m_longWork);
    m_longWork = {&cancel, mode};
    m_bHoldDrops = true;
}

void CDialog::EndLongWork() {
    m_longWork = m_outerLongWork.back();
    m_outerLongWork.pop_back();
    if (m_nRunningHandlers == 0) AfterHandlers();
}
