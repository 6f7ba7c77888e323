// The system clipboard.
#pragma once
#include <string_view>

#include "framework/Wnd.h"

// Replaces the clipboard's content by the UTF-8 text as plain text, every
// character. Where the platform also keeps plain text in a code page (Windows:
// CF_TEXT beside CF_UNICODETEXT, in the ANSI code page), that form is set too,
// a character the code page lacks being its default character ('?'), never a
// look-alike. While another program holds the clipboard open, opening it is
// retried for up to a quarter of a second (the window does not answer in that
// time); if it still cannot be opened it is left as it was. If the memory
// cannot be had or locked it is left empty. Reports nothing.
void CopyTextToClipboard(CWnd& owner, std::string_view text);
