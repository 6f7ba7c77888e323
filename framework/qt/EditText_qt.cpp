// Qt back end: whole texts and appends for the edit boxes, the stamps that tell their
// changes, and CEdit::AppendText and CEdit::GetTextStamp.
#include "EditText_qt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include "Window_qt.h"
#include "core/Text.h"

namespace txqt {

namespace {

constexpr char kStamp[] = "tarnixTextStamp";
// The stamp the multi-line edit had when its text, as this program last wrote it, ended in a
// CR of its own: a LF added next belongs to that line end, which the box already shows.
constexpr char kEndsInCr[] = "tarnixEndsInCr";

// Stamps are never given twice in a run, not even to two boxes: what the data exchange
// remembers of a box that is gone can never match another box.
void NewStamp(QWidget* widget)
{
    static TextStamp last = kNoTextStamp;
    if (++last == kNoTextStamp)
        ++last;
    widget->setProperty(kStamp, QVariant::fromValue<qulonglong>(last));
}

// Where the piece of `text` that starts at `from` ends: about kAppendPiece bytes on, at the
// start of a character, never between the CR and the LF of one line end.
size_t PieceEnd(std::string_view text, size_t from)
{
    size_t end = from + kAppendPiece;
    if (end >= text.size())
        return text.size();
    while (end < text.size() &&
           ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 || (text[end] == '\n' && text[end - 1] == '\r')))
        ++end;
    return end;
}

// As QPlainTextEdit::setPlainText leaves the edit: the caret at the start, nothing selected,
// scrolled to the top left.
void ShowFromTheStart(QPlainTextEdit* edit)
{
    edit->setTextCursor(QTextCursor(edit->document()));
    edit->verticalScrollBar()->setValue(0);
    edit->horizontalScrollBar()->setValue(0);
}

void NoteEnd(QPlainTextEdit* edit, std::string_view written)
{
    const bool endsInCr = !written.empty() && written.back() == '\r';
    edit->setProperty(kEndsInCr, QVariant::fromValue<qulonglong>(endsInCr ? TextStampOf(edit) : kNoTextStamp));
}

} // namespace

QString ForMultiLine(std::string_view text)
{
    text = UpToFirstNul(text);
    QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (text.find('\r') != std::string_view::npos)  // most outputs hold none: no second pass
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

void FollowTextChanges(QWidget* window)
{
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
        NewStamp(edit);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { NewStamp(edit); });
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        NewStamp(edit);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { NewStamp(edit); });
    }
}

TextStamp TextStampOf(const QWidget* widget)
{
    return widget ? widget->property(kStamp).toULongLong() : kNoTextStamp;
}

void SetMultiLineText(QPlainTextEdit* edit, std::string_view text)
{
    text = UpToFirstNul(text);
    edit->setPlainText(ForMultiLine(text));
    NoteEnd(edit, text);
}

void AppendToMultiLine(QPlainTextEdit* edit, std::string_view text)
{
    text = UpToFirstNul(text);
    if (text.empty())
        return;
    std::string_view shown = text;
    if (shown.front() == '\n' && edit->property(kEndsInCr).toULongLong() == TextStampOf(edit) &&
        TextStampOf(edit) != kNoTextStamp)
        shown.remove_prefix(1);
    QTextDocument* document = edit->document();
    // Nothing to undo afterwards, as after setPlainText; undo steps would also keep a copy.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (size_t from = 0; from < shown.size();) {
        const size_t to = PieceEnd(shown, from);
        end.insertText(ForMultiLine(shown.substr(from, to - from)));
        from = to;
    }
    end.endEditBlock();
    document->setUndoRedoEnabled(undo);
    ShowFromTheStart(edit);
    NoteEnd(edit, text);
}

} // namespace txqt

using txqt::W;

void CEdit::AppendText(std::string_view text)
{
    QWidget* widget = W(m_hWnd);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        txqt::AppendToMultiLine(edit, text);
    else if (widget)
        SetWindowText(GetWindowText() + std::string(UpToFirstNul(text)));
}

TextStamp CEdit::GetTextStamp() const { return txqt::TextStampOf(W(m_hWnd)); }
