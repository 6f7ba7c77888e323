// Builds a Qt window's controls from a dialog template; see DialogBuilder.h.
#include "DialogBuilder.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "MenuBuilder.h"

namespace txqt {

namespace {

// Windows' MulDiv for the small non-negative numbers of a layout: value * numerator /
// denominator, rounded half up.
int ScaleRounded(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

QRect UnitsOf(const ControlTemplate& control) { return QRect(control.x, control.y, control.cx, control.cy); }

// The caption of the group box whose frame holds `control`, or an empty string.
QString EnclosingGroupCaption(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
    for (const ControlTemplate& group : dialogTemplate.controls) {
        if (group.kind == ControlKind::GROUP && UnitsOf(group).contains(UnitsOf(control)))
            return QString::fromUtf8(group.text);
    }
    return QString();
}

// An edit hands drops on to the window; a scroll area takes them on its viewport.
void RefuseDrops(QAbstractScrollArea* edit) {
    edit->setAcceptDrops(false);
    edit->viewport()->setAcceptDrops(false);
}

// A one-line edit that keeps its selection when another control takes the focus, as a Windows
// edit does (QLineEdit drops it): a click on a button takes the focus, and what its handler
// puts into the edit (ReplaceSel) then replaces what was selected before the click.
class SelectionKeepingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        const int start = selectionStart();
        const int length = selectionLength();
        const bool backwards = cursorPosition() == start;
        QLineEdit::focusOutEvent(event);
        if (start >= 0 && !hasSelectedText())
            setSelection(backwards ? start + length : start, backwards ? -length : length);
    }
};

QWidget* CreateControl(const DialogTemplate& dialogTemplate, const ControlTemplate& control, QWidget* dialog) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::MULTI_EDIT: {
        // Both scroll bars, no wrapping; Tab moves on, as in a Windows dialog.
        auto* edit = new QPlainTextEdit(text, dialog);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setTabChangesFocus(true);
        RefuseDrops(edit);
        edit->setAccessibleName(EnclosingGroupCaption(dialogTemplate, control));
        return edit;
    }
    case ControlKind::EDIT: {
        auto* edit = new SelectionKeepingEdit(text, dialog);
        edit->setAcceptDrops(false);
        edit->setAccessibleName(EnclosingGroupCaption(dialogTemplate, control));
        return edit;
    }
    case ControlKind::BUTTON: return new QPushButton(text, dialog);
    case ControlKind::GROUP: return new QGroupBox(text, dialog);
    case ControlKind::CHECK: return new QCheckBox(text, dialog);
    }
    return nullptr;
}

// Gives the dialog a Windows dialog's Enter and Escape. It watches the dialog and the controls
// where Enter means OK, before the controls or QDialog see the keys: a QDialog with no
// default button ignores Enter, and a plain widget ignores both.
class DialogKeyFilter : public QObject {
public:
    DialogKeyFilter(QWidget* dialog, DialogKeys keys) : QObject(dialog), m_keys(std::move(keys)) {
        auto* asDialog = qobject_cast<QDialog*>(dialog);
        if (!m_keys.ok) m_keys.ok = [dialog, asDialog] { asDialog ? asDialog->accept() : void(dialog->close()); };
        if (!m_keys.cancel)
            m_keys.cancel = [dialog, asDialog] { asDialog ? asDialog->reject() : void(dialog->close()); };
    }

    // Enter here is OK: one-line edits and check boxes.
    void WatchForOk(QWidget* control) { m_okControls.append(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            m_keys.cancel();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && plain && m_okControls.contains(watched)) {
            m_keys.ok();
            return true;
        }
        return false;
    }

private:
    DialogKeys m_keys;
    QList<QObject*> m_okControls;
};

// The template's controls by resource id, a child of the dialog: controls are found by id
// several times a handler, and reading each control's id property takes Qt a search by name
// through all the static properties of its class first.
class ControlIndex : public QObject {
public:
    explicit ControlIndex(QWidget* dialog) : QObject(dialog) {}
    QHash<int, QPointer<QWidget>> controls;
};

}  // namespace

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits) {
    const int left = ScaleRounded(units.left(), baseUnits.width(), 4);
    const int top = ScaleRounded(units.top(), baseUnits.height(), 8);
    const int right = ScaleRounded(units.left() + units.width(), baseUnits.width(), 4);
    const int bottom = ScaleRounded(units.top() + units.height(), baseUnits.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

void BuildDialog(const DialogTemplate& dialogTemplate, QWidget* dialog, DialogKeys keys) {
    QFont font(QString::fromUtf8(dialogTemplate.fontName));
    font.setPointSize(dialogTemplate.fontPoints);
    dialog->setFont(font);
    dialog->setObjectName(QString::fromUtf8(dialogTemplate.idName));
    dialog->setWindowTitle(QString::fromUtf8(dialogTemplate.caption));

    const QSize base = DialogBaseUnits(dialog->font());
    auto* keyFilter = new DialogKeyFilter(dialog, std::move(keys));
    dialog->installEventFilter(keyFilter);
    QList<QWidget*> groups;
    QWidget* previous = nullptr;
    auto* index = new ControlIndex(dialog);
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(dialogTemplate, control, dialog);
        widget->setObjectName(QString::fromUtf8(control.idName));
        widget->setProperty(kResourceIdProperty, control.id);
        if (control.id != -1) index->controls.insert(control.id, widget);
        widget->setGeometry(DialogUnitsToPixels(UnitsOf(control), base));
        if (control.kind == ControlKind::GROUP) groups.append(widget);
        if (control.kind == ControlKind::EDIT || control.kind == ControlKind::CHECK) keyFilter->WatchForOk(widget);
        // Escape must reach the filter even where a control would take it first.
        widget->installEventFilter(keyFilter);
        // Tab order is the template's order, whatever the stacking below does.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    // Last first, so that the group boxes keep their own order at the bottom of the stack.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) (*group)->lower();
    dialog->setFixedSize(DialogUnitsToPixels(QRect(0, 0, dialogTemplate.cx, dialogTemplate.cy), base).size());
}

QWidget* FindControl(const QWidget* dialog, int id) {
    if (id == -1) return nullptr;
    for (QObject* child : dialog->children()) {
        if (auto* index = dynamic_cast<ControlIndex*>(child)) {
            if (QWidget* control = index->controls.value(id)) return control;
            break;
        }
    }
    // A control made after the dialog was built.
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant childId = child->property(kResourceIdProperty);
        if (childId.isValid() && childId.toInt() == id) return child;
    }
    return nullptr;
}

QWidget* FindControl(const QWidget* dialog, const QString& idName) {
    return dialog->findChild<QWidget*>(idName, Qt::FindDirectChildrenOnly);
}

}  // namespace txqt
