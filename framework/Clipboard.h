// The system clipboard.
#pragma once
#include <string_view>

#include "framework/Wnd.h"

// Replaces the clipboard's content by text as plain text (CF_TEXT: the bytes
// and one NUL). While another program holds the clipboard open, opening it is
// retried for up to a quarter of a second (the window does not answer in that
// time); if it still cannot be opened it is left as it was. If the memory
// cannot be had or locked it is left empty. Reports nothing.
void CopyTextToClipboard(CWnd& owner, std::string_view text);
