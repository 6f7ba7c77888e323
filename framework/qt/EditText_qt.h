// Qt back end: the texts of the dialog's edit boxes as the framework layer writes them, and
// their text stamps (CEdit::GetTextStamp).
#pragma once

#include <string_view>

#include <QString>

#include "framework/Controls.h"

class QPlainTextEdit;
class QWidget;

namespace txqt {

// How much UTF-8 the multi-line edit is given at a time when text is added: small beside the
// document, so that a large first drop never holds its whole text once more as UTF-16.
constexpr size_t kAppendPiece = size_t{16} * 1024;

// UTF-8 up to its first NUL as the multi-line edit shows it: a CR LF is one line end there
// (QPlainTextEdit would show the CR as a line end of its own).
QString ForMultiLine(std::string_view text);

// Starts following the changes of every edit box in `window`: each change of its text, by
// anyone, gives it a new stamp.
void FollowTextChanges(QWidget* window);
// The widget's stamp, kNoTextStamp if its changes are not followed.
TextStamp TextStampOf(const QWidget* widget);

// Replaces the multi-line edit's whole text (UTF-8, up to its first NUL).
void SetMultiLineText(QPlainTextEdit* edit, std::string_view text);
// Adds UTF-8 text at the end of the multi-line edit's text, a piece at a time (what the box
// holds is never converted whole), and leaves the edit as SetMultiLineText does.
// A long text is added a while at a time, the window painting and answering the window
// system in between while user input waits.
void AppendToMultiLine(QPlainTextEdit* edit, std::string_view text);
// Whether text is being added: a drop or a close that comes meanwhile is taken afterwards.
bool AppendingText();

}  // namespace txqt
