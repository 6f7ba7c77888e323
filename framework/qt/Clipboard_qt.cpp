// Qt back end: the clipboard gets plain UTF-8 text; Linux keeps no code page form beside it.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "framework/Clipboard.h"

// The text is offered as the UTF-8 bytes it already is: a QString would hold a second copy
// twice the output's size for as long as the clipboard is ours, and be turned back into the
// same UTF-8 bytes for every program that pastes. Both names share one buffer.
void CopyTextToClipboard(CWnd&, std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
    data->setData(QStringLiteral("text/plain"), bytes);
    clipboard->setMimeData(data);
}
