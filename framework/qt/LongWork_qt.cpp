// Qt back end of long work: the window's events run in a nested event loop until the worker
// ends, with its controls held (or its input dropped) meanwhile and the progress window from
// half a second on.
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QEventLoop>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "InputDiscarder.h"
#include "ProgressWindow.h"
#include "Window_qt.h"
#include "framework/LongWorkWait.h"
#include "framework/Wnd.h"

namespace txqt {

namespace {

// The window's controls while the work runs: buttons and check boxes disabled, edits
// read-only (they can still be scrolled, selected and copied from); all as they were after,
// and the focus back where it was.
class HeldControls {
public:
    explicit HeldControls(QWidget* window) : m_focus(window->focusWidget()) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isEnabled()) m_buttons.append(button);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (!edit->isReadOnly()) m_lines.append(edit);
        for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
            if (!edit->isReadOnly()) m_boxes.append(edit);
        for (const auto& button : m_buttons) button->setEnabled(false);
        for (const auto& edit : m_lines) edit->setReadOnly(true);
        for (const auto& edit : m_boxes) edit->setReadOnly(true);
    }
    HeldControls(const HeldControls&) = delete;
    HeldControls& operator=(const HeldControls&) = delete;
    ~HeldControls() {
        for (const auto& edit : m_boxes)
            if (edit) edit->setReadOnly(false);
        for (const auto& edit : m_lines)
            if (edit) edit->setReadOnly(false);
        for (const auto& button : m_buttons)
            if (button) button->setEnabled(true);
        if (m_focus && m_focus->isEnabled()) m_focus->setFocus();
    }

private:
    QPointer<QWidget> m_focus;
    QList<QPointer<QAbstractButton>> m_buttons;
    QList<QPointer<QLineEdit>> m_lines;
    QList<QPointer<QPlainTextEdit>> m_boxes;
};

// The window takes no drops while this lives.
class RefusedDrops {
public:
    explicit RefusedDrops(QWidget* window) : m_window(window), m_accepted(window->acceptDrops()) {
        window->setAcceptDrops(false);
    }
    RefusedDrops(const RefusedDrops&) = delete;
    RefusedDrops& operator=(const RefusedDrops&) = delete;
    ~RefusedDrops() {
        if (m_window) m_window->setAcceptDrops(m_accepted);
    }

private:
    QPointer<QWidget> m_window;
    bool m_accepted;
};

int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

}  // namespace txqt

void WaitForLongWork(const LongWorkWait& wait) {
    QWidget* window = txqt::W(wait.owner.GetSafeHwnd());
    if (!window) {
        while (!wait.ended.WaitFor(std::chrono::milliseconds(100))) {
        }
        return;
    }
    QEventLoop loop;
    std::optional<txqt::InputDiscarder> discarder;
    std::optional<txqt::HeldControls> held;
    if (wait.mode == LongWorkMode::DiscardInput)
        discarder.emplace();
    else
        held.emplace(window);
    std::optional<txqt::RefusedDrops> refused;
    if (wait.mode != LongWorkMode::QueueDrops) refused.emplace(window);

    // Nothing may be thrown through Qt's event dispatch: a failure ends the wait, and the
    // work, and is thrown again once the loop has returned.
    std::exception_ptr failure;
    auto guarded = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (!failure) failure = std::current_exception();
            wait.work.Cancel();
        }
    };
    std::optional<txqt::ProgressWindow> progress;
    QTimer showTimer;
    QTimer updateTimer;
    if (wait.describe) {
        showTimer.setSingleShot(true);
        showTimer.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
        QObject::connect(&showTimer, &QTimer::timeout, &loop, [&] {
            guarded([&] {
                progress.emplace(window, QString::fromStdString(wait.title), [&] { wait.work.Cancel(); });
                progress->Show(wait.describe(wait.work));
                updateTimer.start(static_cast<int>(kProgressUpdateInterval.count()));
            });
        });
        QObject::connect(&updateTimer, &QTimer::timeout, &loop,
                         [&] { guarded([&] { progress->Update(wait.describe(wait.work)); }); });
        showTimer.start(txqt::MillisecondsUntil(wait.started + kProgressWindowDelay));
    }

    // Posted from the worker's thread: the loop ends as soon as the worker has.
    wait.ended.SetWake([&loop] { QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection); });
    if (!wait.ended.HasEnded()) loop.exec();
    wait.ended.SetWake({});
    if (failure) std::rethrow_exception(failure);
}
