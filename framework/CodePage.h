// The system's code pages, for the bytes that other programs read in them: a
// saved list, and the command script the interpreter reads.
#pragma once
#include <string>
#include <string_view>

enum class SystemCodePage {
    Ansi,     // what programs take plain text files in (UTF-8 where the system's texts are)
    Console,  // what the command interpreter reads its scripts in: Windows' OEM code page
              // ("café" written in code page 1252 reads as "cafΘ" in code page 437)
};

// Sets out to utf8 in that code page. A character the page cannot hold
// becomes the page's default character, never a look-alike (which would name
// another file); the result is then false. True when every character fits.
bool ToSystemCodePage(SystemCodePage page, std::string_view utf8, std::string& out);
