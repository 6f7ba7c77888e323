// The edge between the layer's UTF-8 texts and Windows' UTF-16 ones.
#pragma once
#include "framework/win32/Win32.h"

#include <string>
#include <string_view>

// UTF-8 to UTF-16. Bytes that are not UTF-8 become U+FFFD.
std::wstring Widen(std::string_view utf8);
// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// The UTF-8 byte count of text, without converting it: a control's length as
// the layer counts it.
size_t Utf8Length(std::wstring_view text);

// Text in the code page, converted without best-fit look-alikes: a character
// the code page lacks becomes its default character and sets *allFit false.
// A look-alike ("a" for "α") would name another file.
std::string ToCodePage(UINT codePage, std::wstring_view text, bool* allFit);

// A window's whole text as Windows holds it (defined with CWnd).
std::wstring GetWindowTextWide(HWND hwnd);
