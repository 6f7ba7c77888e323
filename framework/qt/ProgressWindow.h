// Qt back end: the progress window of long work, a QProgressDialog owned by the waiting window.
#pragma once

#include <functional>

#include <QPointer>
#include <QString>

#include "framework/LongWork.h"

class QLabel;
class QProgressDialog;
class QWidget;

namespace txqt {

// A progress dialog over `owner`, not modal (the owner still takes drops and moves), in the
// desktop's normal font, with a Cancel button. Cancel, Escape and its close box call
// `cancel`, and the button is then disabled. Hidden until Show. Deleted with this object.
class ProgressWindow {
public:
    ProgressWindow(QWidget* owner, const QString& title, std::function<void()> cancel);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows the window with `progress`, activated only when its owner is the active window,
    // so that a drop from another program's window does not take the keyboard from it.
    void Show(const ProgressText& progress);
    void Update(const ProgressText& progress);
    bool IsShown() const;

private:
    QPointer<QProgressDialog> m_dialog;
    QLabel* m_label = nullptr;
    ProgressText m_shown;
    std::function<void()> m_cancel;
    bool m_cancelled = false;
};

// The lines of `text` ('\n' between) elided in the middle to `width` pixels in `label`'s font.
QString ElidedLines(const QLabel& label, const std::string& text, int width);

}  // namespace txqt
