// Qt back end: the clipboard gets plain UTF-8 text; Linux keeps no code page form beside it.
#include <QClipboard>
#include <QGuiApplication>

#include "framework/Clipboard.h"

void CopyTextToClipboard(CWnd&, std::string_view text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
