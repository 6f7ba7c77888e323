// POSIX back end: the system's texts are UTF-8, and names are bytes, so every character
// fits: the shell reads a script's bytes as they are.
#include "framework/CodePage.h"

bool ToSystemCodePage(SystemCodePage, std::string_view utf8, std::string& out) {
    out.assign(utf8.data(), utf8.size());
    return true;
}
