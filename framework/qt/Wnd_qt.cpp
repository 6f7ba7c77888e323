// Qt back end of CWnd, CButton and CEdit: texts as UTF-8, geometry, focus, icon, the
// stays-on-top hint and message boxes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVariant>
#include <QWindow>

#include "DialogBuilder.h"
#include "EditText_qt.h"
#include "StaysOnTop_x11.h"
#include "Window_qt.h"
#include "core/Text.h"
#include "framework/Controls.h"

using txqt::W;

namespace {

QString FromUtf8(std::string_view text) {
    text = UpToFirstNul(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TextOf(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return edit->toPlainText();
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return widget->windowTitle();
}

}  // namespace

CWnd CWnd::GetDlgItem(UINT id) const {
    if (!m_hWnd) return CWnd();
    return CWnd(txqt::FindControl(W(m_hWnd), static_cast<int>(id)));
}

std::string CWnd::GetWindowText() const {
    if (!m_hWnd) return std::string();
    return TextOf(W(m_hWnd)).toStdString();
}

size_t CWnd::GetWindowTextLength() const { return GetWindowText().size(); }

void CWnd::SetWindowText(const std::string& text) {
    QWidget* widget = W(m_hWnd);
    if (!widget) return;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        txqt::SetMultiLineText(edit, text);
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(FromUtf8(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(FromUtf8(text));
    else
        widget->setWindowTitle(FromUtf8(text));
}

void CWnd::GetWindowRect(CRect* rect) const {
    const QWidget* widget = W(m_hWnd);
    if (!widget || !rect) return;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    *rect = CRect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
}

void CWnd::SetFocus() {
    if (QWidget* widget = W(m_hWnd)) widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::SetIcon(IconHandle icon, BOOL) {
    if (QWidget* widget = W(m_hWnd); widget && icon) widget->setWindowIcon(*static_cast<const QIcon*>(icon));
}

// The window manager's stays-on-top state. Once the window is shown it is asked of the window
// manager (X11) or switched on the platform window alone: QWidget::setWindowFlags would hide
// and re-create the window, which the window manager may then place elsewhere. The widget
// keeps the flag, so that the state is right if the window is shown again.
void CWnd::SetTopMost(BOOL bTopMost) {
    QWidget* widget = W(m_hWnd);
    if (!widget) return;
    Qt::WindowFlags flags = widget->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, bTopMost != FALSE);
    if (flags == widget->windowFlags()) return;
    QWindow* platformWindow = widget->windowHandle();
    if (!platformWindow || !widget->isVisible()) {
        widget->setWindowFlags(flags);
        return;
    }
    widget->overrideWindowFlags(flags);
    if (!txqt::RequestStaysOnTop(platformWindow, bTopMost != FALSE)) platformWindow->setFlags(flags);
}

void CWnd::MessageBox(const std::string& text, const std::string& caption, MsgBoxIcon icon) {
    QMessageBox box(icon == MsgBoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, FromUtf8(caption),
                    FromUtf8(text), QMessageBox::Ok, W(m_hWnd));
    box.exec();
}

// The window manager draws the window menu and keeps it: there is none to add to here.
CMenu* CWnd::GetSystemMenu(BOOL) { return nullptr; }

// No system commands reach a window here (GetSystemMenu), so none needs handling.
void CWnd::OnSysCommand(UINT, std::intptr_t) {}

int CButton::GetCheck() const {
    auto* box = qobject_cast<const QAbstractButton*>(W(m_hWnd));
    return box && box->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int nCheck) {
    if (auto* box = qobject_cast<QAbstractButton*>(W(m_hWnd))) {
        const QSignalBlocker quiet(box);  // a program's change is not the user's click
        box->setChecked(nCheck != 0);
    }
}

void CEdit::ReplaceSel(const std::string& text) {
    QWidget* widget = W(m_hWnd);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->insert(FromUtf8(text));  // replaces the selection, caret after it
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->insertPlainText(txqt::ForMultiLine(text));
        edit->ensureCursorVisible();
    }
}
