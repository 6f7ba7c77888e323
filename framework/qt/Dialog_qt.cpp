// Qt back end of CDialog: the window from the dialog's template, its own modal loop, and the
// window's events turned into the dialog's entry points, each under the handlers' guard.
#include <limits>
#include <utility>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>

#include "DialogBuilder.h"
#include "EditText_qt.h"
#include "MenuBuilder.h"
#include "UriList.h"
#include "Window_qt.h"
#include "framework/Dialog.h"
#include "framework/DropFiles.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace txqt {

namespace {

constexpr char kUriList[] = "text/uri-list";

// The names of one text/uri-list drop (UriList.h), in the drop's order.
class QtDropFiles : public CDropFiles {
public:
    explicit QtDropFiles(QByteArray uriList) : m_uriList(std::move(uriList)) {}
    void ForEachName(const std::function<void(std::string_view)>& fn) const override {
        ForEachNameInUriList(std::string_view(m_uriList.constData(), m_uriList.size()), fn);
    }

private:
    QByteArray m_uriList;
};

void Command(CDialog* dialog, UINT id, CommandSource source) {
    CWinApp::Guard([&] { dialog->DispatchCommand(id, source); });
}

// Buttons and check boxes report their clicks as commands from a control, as on Windows, and
// take the keys that ask for a context menu.
void ConnectButtons(DialogWindow* window, CDialog* dialog) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        window->TakeContextKeys(button);
        const QVariant id = button->property(kResourceIdProperty);
        if (!id.isValid() || id.toInt() < 0) continue;
        const UINT command = static_cast<UINT>(id.toInt());
        auto send = [dialog, command] { Command(dialog, command, CommandSource::Control); };
        // A check box reports every change the user makes, by a click, a key or the
        // accessibility interface's toggle; CButton::SetCheck changes it without a report.
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, window, send);
        else
            QObject::connect(button, &QAbstractButton::clicked, window, send);
    }
}

// Edit boxes hold text of any length, as the Windows build lifts their limit.
void LiftEditLimits(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace

DialogWindow::DialogWindow(CDialog* dialog) : QDialog(nullptr), m_dialog(dialog) { setAcceptDrops(true); }

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kUriList)) event->acceptProposedAction();
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kUriList)) event->acceptProposedAction();
}

// The drop is handled once it has returned, as Windows posts its drop message: the source
// hears at once that it is done, whatever the handler does then (long work, a message box), and
// a drag made meanwhile is one of its own, never mixed up with this one's exchange.
void DialogWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kUriList)) return;
    event->acceptProposedAction();
    TakeDropLater(event->mimeData()->data(kUriList));
}

// While the output box is being given a long text, the window answers meanwhile: a drop waits
// its turn until the text is all there.
void DialogWindow::TakeDropLater(const QByteArray& uriList) {
    QMetaObject::invokeMethod(
        this,
        [this, uriList] {
            if (txqt::AppendingText()) return TakeDropLater(uriList);
            CWinApp::Guard([&] {
                QtDropFiles drop(uriList);
                m_dialog->DispatchDropFiles(drop);
            });
        },
        Qt::QueuedConnection);
}

// Closing the window is cancel, which the dialog may or may not take to end itself (during
// long work: once the work is cancelled and its handler has returned).
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseNowOrLater();
}

void DialogWindow::CloseNowOrLater() {
    if (txqt::AppendingText())
        QMetaObject::invokeMethod(this, &DialogWindow::CloseNowOrLater, Qt::QueuedConnection);
    else
        CWinApp::Guard([&] { m_dialog->DispatchClose(); });
}

// A right click on the window or on a control that has no menu of its own (a button or a
// check box: the event comes up from it; the edits show their own) goes to the dialog with the
// control under the pointer, as Windows gives it. One from the keyboard on a button was taken
// where the key was pressed (eventFilter); on xcb the Menu key also sends one here.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    QWidget* under = event->reason() == QContextMenuEvent::Keyboard ? focusWidget() : childAt(event->pos());
    auto* button = qobject_cast<QAbstractButton*>(under);
    if (event->reason() == QContextMenuEvent::Keyboard && button) return;
    CWnd control(button);
    CWnd* pWnd = button ? &control : m_dialog;
    const CPoint point = event->reason() == QContextMenuEvent::Keyboard
                             ? CPoint{-1, -1}
                             : CPoint{event->globalPos().x(), event->globalPos().y()};
    BOOL handled = FALSE;
    CWinApp::Guard([&] { handled = m_dialog->DispatchContextMenu(pWnd, point); });
    if (!handled) event->ignore();
}

void DialogWindow::TakeContextKeys(QWidget* button) { button->installEventFilter(this); }

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool asksForMenu = (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                             (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!asksForMenu) return QDialog::eventFilter(watched, event);
    CWnd control(static_cast<QWidget*>(watched));
    BOOL handled = FALSE;
    CWinApp::Guard([&] { handled = m_dialog->DispatchContextMenu(&control, CPoint{-1, -1}); });
    return handled != FALSE;
}

}  // namespace txqt

using txqt::DialogWindow;

// The window is built from the dialog template registered under the dialog's id
// (framework/Resources.h); without one there is no dialog to show.
DialogResult CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = FindDialogResource(GetTemplateId());
    if (!dialogTemplate) return DialogResult::Failed;
    auto* window = new DialogWindow(this);
    txqt::DialogKeys keys;
    keys.ok = [this] { txqt::Command(this, kIdOk, CommandSource::Accelerator); };
    keys.cancel = [this] { txqt::Command(this, kIdCancel, CommandSource::Accelerator); };
    txqt::BuildDialog(*dialogTemplate, window, keys);
    txqt::ConnectButtons(window, this);
    txqt::LiftEditLimits(window);
    txqt::FollowTextChanges(window);
    // F1 asks for help on the window, as a key's command.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window,
                     [this] { txqt::Command(this, ID_HELP, CommandSource::Accelerator); });

    QWidget* owner = m_pParentWnd ? txqt::W(m_pParentWnd->m_hWnd) : nullptr;
    m_ended = false;
    m_result = DialogResult::Cancel;
    m_hWnd = window;
    BOOL focusDefault = TRUE;
    CWinApp::Guard([&] { focusDefault = OnInitDialog(); });
    if (!m_ended) {
        // A window with no owner opens in the middle of the screen's work area.
        if (QScreen* screen = window->screen(); screen && !owner) {
            const QRect work = screen->availableGeometry();
            window->move(work.center() - QPoint(window->width() / 2, window->height() / 2));
        }
        if (owner) owner->setEnabled(false);
        window->show();
        window->activateWindow();
        // The first control in tab order gets the focus unless OnInitDialog placed it.
        if (focusDefault) {
            const auto& controls = dialogTemplate->controls;
            if (QWidget* first =
                    controls.empty() ? nullptr : txqt::FindControl(window, QString::fromUtf8(controls.front().idName)))
                first->setFocus();
        }
        window->Loop().exec();
        if (owner) owner->setEnabled(true);
    }
    m_hWnd = nullptr;
    delete window;
    return m_result;
}

void CDialog::EndDialog(DialogResult nResult) {
    m_result = nResult;
    m_ended = true;
    if (m_hWnd) static_cast<DialogWindow*>(txqt::W(m_hWnd))->Loop().quit();
}
