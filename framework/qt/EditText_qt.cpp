// Qt back end: whole texts and appends for the edit boxes, the stamps that tell their
// changes, and CEdit::AppendText and CEdit::GetTextStamp.
#include "EditText_qt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "Window_qt.h"
#include "core/Text.h"

namespace txqt {

namespace {

// What the back end knows of an edit it follows: its stamp, and the stamp it had when its text,
// as this program last wrote it, ended in a CR of its own (a LF added next belongs to that line
// end, which the box already shows). Kept beside the widgets rather than in dynamic properties,
// which Qt looks up by name behind every static property of the class, several times a drop.
struct Followed {
    TextStamp stamp = kNoTextStamp;
    TextStamp endsInCr = kNoTextStamp;
};

QHash<const QWidget*, Followed>& FollowedEdits() {
    static QHash<const QWidget*, Followed> edits;
    return edits;
}

template <class Edit>
void Follow(Edit* edit) {
    FollowedEdits().insert(edit, Followed{NewTextStamp(), kNoTextStamp});
    QObject::connect(edit, &Edit::textChanged, edit, [edit] { FollowedEdits()[edit].stamp = NewTextStamp(); });
    QObject::connect(edit, &QObject::destroyed, [edit] { FollowedEdits().remove(edit); });
}

// Where the piece of `text` that starts at `from` ends: about kAppendPiece bytes on, at the
// start of a character, never between the CR and the LF of one line end.
size_t PieceEnd(std::string_view text, size_t from) {
    size_t end = from + kAppendPiece;
    if (end >= text.size()) return text.size();
    while (end < text.size() &&
           ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 || (text[end] == '\n' && text[end - 1] == '\r')))
        ++end;
    return end;
}

// As QPlainTextEdit::setPlainText leaves the edit: the caret at the start, nothing selected,
// scrolled to the top left. A caret already there is left alone: setting it again makes the
// next painting lay the first lines out anew.
void ShowFromTheStart(QPlainTextEdit* edit) {
    const QTextCursor caret = edit->textCursor();
    if (caret.position() != 0 || caret.hasSelection()) edit->setTextCursor(QTextCursor(edit->document()));
    edit->verticalScrollBar()->setValue(0);
    edit->horizontalScrollBar()->setValue(0);
}

void NoteEnd(QPlainTextEdit* edit, std::string_view written) {
    const auto followed = FollowedEdits().find(edit);
    if (followed != FollowedEdits().end())
        followed->endsInCr = !written.empty() && written.back() == '\r' ? followed->stamp : kNoTextStamp;
}

// Whether the edit's text, as this program last wrote it and unchanged since, ends in a CR.
bool EndsInCr(const QPlainTextEdit* edit) {
    const auto followed = FollowedEdits().constFind(edit);
    return followed != FollowedEdits().cend() && followed->endsInCr != kNoTextStamp &&
           followed->endsInCr == followed->stamp;
}

}  // namespace

QString ForMultiLine(std::string_view text) {
    text = UpToFirstNul(text);
    QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (text.find('\r') != std::string_view::npos)  // most outputs hold none: no second pass
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

void FollowTextChanges(QWidget* window) {
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) Follow(edit);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) Follow(edit);
}

TextStamp TextStampOf(const QWidget* widget) {
    const auto followed = FollowedEdits().constFind(widget);
    return followed == FollowedEdits().cend() ? kNoTextStamp : followed->stamp;
}

void SetMultiLineText(QPlainTextEdit* edit, std::string_view text) {
    text = UpToFirstNul(text);
    edit->setPlainText(ForMultiLine(text));
    NoteEnd(edit, text);
}

namespace {

// How long the window's thread goes on adding text before it paints and answers the window
// system: a drop of millions of lines takes seconds to add.
constexpr qint64 kAnswerEveryMs = 20;
int g_appending = 0;

struct Appending {
    Appending() { ++g_appending; }
    ~Appending() { --g_appending; }
    Appending(const Appending&) = delete;
    Appending& operator=(const Appending&) = delete;
};

}  // namespace

bool AppendingText() { return g_appending > 0; }

void AppendToMultiLine(QPlainTextEdit* edit, std::string_view text) {
    text = UpToFirstNul(text);
    if (text.empty()) return;
    std::string_view shown = text;
    if (shown.front() == '\n' && EndsInCr(edit)) shown.remove_prefix(1);
    QTextDocument* document = edit->document();
    // Nothing to undo afterwards, as after setPlainText; undo steps would also keep a copy.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    const Appending appending;
    QElapsedTimer since;
    since.start();
    end.beginEditBlock();
    for (size_t from = 0; from < shown.size();) {
        const size_t to = PieceEnd(shown, from);
        end.insertText(ForMultiLine(shown.substr(from, to - from)));
        from = to;
        if (from < shown.size() && since.elapsed() >= kAnswerEveryMs) {
            // User input waits until the text is all there; drops and closing wait too
            // (AppendingText).
            end.endEditBlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            since.restart();
            end.beginEditBlock();
        }
    }
    end.endEditBlock();
    document->setUndoRedoEnabled(undo);
    ShowFromTheStart(edit);
    NoteEnd(edit, text);
}

}  // namespace txqt

using txqt::W;

void CEdit::AppendText(std::string_view text) {
    QWidget* widget = W(m_hWnd);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        txqt::AppendToMultiLine(edit, text);
    else if (widget)
        SetWindowText(GetWindowText() + std::string(UpToFirstNul(text)));
}

TextStamp CEdit::GetTextStamp() const { return txqt::TextStampOf(W(m_hWnd)); }
