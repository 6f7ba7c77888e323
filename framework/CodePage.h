// The system's code page, for the bytes that other programs read in it: a
// saved list. (The command interpreter's encoding is part of its script: RunScript.h.)
#pragma once
#include <string>
#include <string_view>

enum class SystemCodePage {
    Ansi,  // what programs take plain text files in (UTF-8 where the system's texts are)
};

// Sets out to utf8 in that code page. A character the page cannot hold
// becomes the page's default character, never a look-alike (which would name
// another file); the result is then false. True when every character fits.
bool ToSystemCodePage(SystemCodePage page, std::string_view utf8, std::string& out);
