// The progress window of long work; see ProgressWindow.h.
#include "ProgressWindow.h"

#include <utility>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>

namespace txqt {

namespace {

// Wide enough for a long name, and fixed, so that the window does not jump as the text changes.
constexpr int kLabelCharacters = 56;
constexpr int kLabelLines = 3;

}  // namespace

QString ElidedLines(const QLabel& label, const std::string& text, int width) {
    const QFontMetrics metrics(label.font());
    QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return lines.join(QLatin1Char('\n'));
}

ProgressWindow::ProgressWindow(QWidget* owner, const QString& title, std::function<void()> cancel)
    : m_cancel(std::move(cancel)) {
    // The cancel button the dialog makes itself: one given later would leave its Escape
    // shortcut beside the first one's, and an ambiguous shortcut cancels nothing.
    m_dialog = new QProgressDialog(QString(), QStringLiteral("Cancel"), 0, 1000, owner);
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setWindowTitle(title);
    // A window of its own, not the owner's small dialog font.
    m_dialog->setFont(QApplication::font());
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_label = new QLabel(m_dialog);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFontMetrics metrics(m_label->font());
    m_label->setFixedSize(metrics.averageCharWidth() * kLabelCharacters, metrics.lineSpacing() * kLabelLines);
    m_dialog->setLabel(m_label);
    QPushButton* button = m_dialog->findChild<QPushButton*>();
    // Cancel clicked, Escape (the dialog's shortcut), the close box: each ends as canceled or
    // rejected.
    auto cancelled = [this, button] {
        if (button) button->setEnabled(false);
        if (m_cancelled) return;
        m_cancelled = true;
        m_cancel();
    };
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, cancelled);
    QObject::connect(m_dialog, &QDialog::rejected, m_dialog, cancelled);
    m_dialog->hide();
}

ProgressWindow::~ProgressWindow() { delete m_dialog.data(); }

bool ProgressWindow::IsShown() const { return m_dialog && m_dialog->isVisible(); }

void ProgressWindow::Show(const ProgressText& progress) {
    if (!m_dialog) return;
    QWidget* owner = m_dialog->parentWidget();
    m_dialog->setAttribute(Qt::WA_ShowWithoutActivating, !(owner && owner->isActiveWindow()));
    m_shown.permille = -2;  // whatever the first text, write it
    Update(progress);
    m_dialog->show();
}

void ProgressWindow::Update(const ProgressText& progress) {
    if (!m_dialog || m_cancelled) return;
    if (progress.text != m_shown.text || m_shown.permille == -2)
        m_label->setText(ElidedLines(*m_label, progress.text, m_label->width()));
    if (progress.permille != m_shown.permille) {
        if (progress.permille < 0) {
            m_dialog->setRange(0, 0);  // no total: the bar only moves
        } else {
            m_dialog->setRange(0, 1000);
            m_dialog->setValue(progress.permille > 1000 ? 1000 : progress.permille);
        }
    }
    m_shown = progress;
}

}  // namespace txqt
