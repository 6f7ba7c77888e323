// Drops the user's input to every window of the program while it lives: what a window that
// takes no input must do with the clicks and keys it is given meanwhile.
#pragma once

#include <QObject>

namespace txqt {

// Installed on the application for its lifetime, it drops mouse, wheel, touch, tablet and key
// events (and the shortcuts and context menus they would start), and the window manager's
// request to close a window, before any window or widget sees them. Everything else (painting,
// exposure, timers) goes on. Qt's QEventLoop::ExcludeUserInputEvents is no substitute: it
// keeps that input back and hands it over once it is no longer excluded.
class InputDiscarder : public QObject {
public:
    InputDiscarder();
    ~InputDiscarder() override;
    InputDiscarder(const InputDiscarder&) = delete;
    InputDiscarder& operator=(const InputDiscarder&) = delete;

    // Whether `event` is input that a window taking none drops.
    static bool IsInput(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace txqt
