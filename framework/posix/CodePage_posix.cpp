// POSIX back end: the system's texts are UTF-8, so every character fits.
#include "framework/CodePage.h"

bool ToSystemCodePage(SystemCodePage, std::string_view utf8, std::string& out) {
    out.assign(utf8.data(), utf8.size());
    return true;
}
