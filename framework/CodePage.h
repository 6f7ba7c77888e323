// The system's code pages, for the bytes that other programs read in them:
// a saved list, a command script, the clipboard's plain text.
#pragma once
#include <string>
#include <string_view>

enum class SystemCodePage {
    Ansi,  // what programs take plain text files and the clipboard's plain text in
    Oem,   // what the command interpreter reads a script in
};

// Sets out to utf8 in that code page. A character the page cannot hold
// becomes the page's default character, never a look-alike (which would name
// another file); the result is then false. True when every character fits.
bool AfxToCodePage(SystemCodePage page, std::string_view utf8, std::string& out);
