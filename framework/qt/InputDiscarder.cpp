// Drops the user's input while it lives; see InputDiscarder.h.
#include "InputDiscarder.h"

#include <QCoreApplication>
#include <QEvent>

namespace txqt {

InputDiscarder::InputDiscarder() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

InputDiscarder::~InputDiscarder() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool InputDiscarder::IsInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture: return true;
    case QEvent::Close: return event.spontaneous();  // the window manager's close box, not the program's own
    default: return false;
    }
}

bool InputDiscarder::eventFilter(QObject*, QEvent* event) { return IsInput(*event); }

}  // namespace txqt
