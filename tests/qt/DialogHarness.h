// What the Qt dialog tests share: the real dialog run in its modal loop, its controls by
// resource name, real drops on its window, and answers to the popups and modal windows it opens.
#pragma once

#include <functional>

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/WinApp.h"
#include "ui/ListerDlg.h"

// The answers still waiting for a window (AnswerWhenShown), owned here so that the dialog's
// end can drop them. regression: a Save test's answer to a message box that never came was
// still waiting, and answered the next test's message box.
inline QObject& WaitingAnswers() {
    static QObject waiting;
    return waiting;
}

// Runs `body` inside the real dialog's modal loop, then ends the dialog. The dialog is the
// application's main window, as the program's start-up makes it.
inline void WithDialogObject(const std::function<void(CListerDlg&, QWidget*)>& body) {
    CListerDlg dialog;
    AfxGetApp()->m_pMainWnd = &dialog;
    QTimer::singleShot(0, [&] {
        struct Ender {
            CListerDlg& d;
            ~Ender() { d.EndDialog(DialogResult::Cancel); }
        } ender{dialog};
        body(dialog, static_cast<QWidget*>(dialog.GetSafeHwnd()));
    });
    const DialogResult result = dialog.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    qDeleteAll(WaitingAnswers().children());
    QCOMPARE(result, DialogResult::Cancel);
}

inline void WithDialog(const std::function<void(QWidget*)>& body) {
    WithDialogObject([&](CListerDlg&, QWidget* window) { body(window); });
}

template <class T>
T* Control(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

inline QString Output(QWidget* window) { return Control<QPlainTextEdit>(window, "IDC_OUTPUT")->toPlainText(); }

// A real drop of a text/uri-list on the window: the drag entering, then the drop.
inline void Drop(QWidget* window, const QByteArray& uriList) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/uri-list"), uriList);
    // As the platform delivers a drag: to the window, which finds the widget under the point.
    QWindow* target = window->windowHandle();
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    delete data;
    // The window handles the drop once the drop event has returned: here, at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Runs `answer` on the widget `find` gives, once there is one and it is shown.
template <class T>
void AnswerWhenShown(const std::function<T*()>& find, const std::function<void(T*)>& answer) {
    auto* timer = new QTimer(&WaitingAnswers());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, answer] {
        if (T* widget = find(); widget && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(widget);
        }
    });
    timer->start();
}

// Runs `answer` on the next modal window of type T that opens (a file dialog, a message box).
template <class T>
void AnswerNextModal(const std::function<void(T*)>& answer) {
    AnswerWhenShown<T>([] { return qobject_cast<T*>(QApplication::activeModalWidget()); }, answer);
}

// Runs `answer` on the next popup menu once it is shown.
inline void AnswerPopup(const std::function<void(QMenu*)>& answer) {
    AnswerWhenShown<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, answer);
}
