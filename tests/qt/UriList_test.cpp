// The names a text/uri-list drop lists: local file URLs decoded to their exact bytes, other
// URLs as written, line ends and comments as RFC 2483 has them, and names that are no UTF-8
// text kept as the file URL that still names them.
#include "framework/qt/UriList.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

struct Case {
    const char* what;
    std::string data;
    Names names;
};

const Case kCases[] = {
    {"one file", "file:///home/a/b.txt\r\n", {"/home/a/b.txt"}},
    {"order kept, folder like a file", "file:///z\r\nfile:///a/dir/\r\nfile:///m\r\n", {"/z", "/a/dir/", "/m"}},
    {"space and non-ASCII decoded", "file:///t/a%20b%C3%A9.txt\r\n", {"/t/a b\xC3\xA9.txt"}},
    {"raw UTF-8 kept", "file:///t/\xC3\xA9\r\n", {"/t/\xC3\xA9"}},
    {"lower-case hex", "file:///t/%c3%a9\r\n", {"/t/\xC3\xA9"}},
    {"percent itself", "file:///t/100%25\r\n", {"/t/100%"}},
    {"no final line end", "file:///a\r\nfile:///b", {"/a", "/b"}},
    {"bare LF line ends", "file:///a\nfile:///b\n", {"/a", "/b"}},
    {"bare CR line ends", "file:///a\rfile:///b\r", {"/a", "/b"}},
    {"line ends mixed", "file:///a\rfile:///b\nfile:///c\r\n\rfile:///d\n\rfile:///e", {"/a", "/b", "/c", "/d", "/e"}},
    {"comments and empty lines skipped", "# from a file manager\r\n\r\nfile:///a\r\n#x\r\n", {"/a"}},
    {"trailing NUL ignored", std::string("file:///a\r\n\0", 12), {"/a"}},
    {"localhost", "file://localhost/a\r\nfile://LocalHost/b\r\n", {"/a", "/b"}},
    {"single slash form", "file:/a/b\r\n", {"/a/b"}},
    {"scheme in capitals", "FILE:///a\r\n", {"/a"}},
    {"another host is a URL", "file://server/share/a\r\n", {"file://server/share/a"}},
    {"another scheme is a URL",
     "https://example.org/a%20b\r\nsmb://srv/x\r\n",
     {"https://example.org/a%20b", "smb://srv/x"}},
    {"query or fragment keeps the URL", "file:///a?b\r\nfile:///a#b\r\n", {"file:///a?b", "file:///a#b"}},
    {"NUL in a path keeps the URL", "file:///a%00b\r\n", {"file:///a%00b"}},
    {"malformed escapes kept", "file:///a%zz%4\r\nfile:///b%\r\n", {"/a%zz%4", "/b%"}},
    {"malformed before a good escape", "file:///a%%41%g1%2%41\r\n", {"/a%A%g1%2A"}},
    {"escape at the very end", "file:///a%41", {"/aA"}},
    {"not a URL at all", "/plain/path\r\n", {"/plain/path"}},
    {"empty data", "", {}},
    {"only comments", "#a\r\n#b", {}},
    // Names that must not turn into other names.
    {"Latin-1 byte becomes a canonical URL", "file:///t/caf%E9%20x.txt\r\n", {"file:///t/caf%E9%20x.txt"}},
    {"canonical URL re-encodes the whole path", "file:///t%20u/%FF&b\r\n", {"file:///t%20u/%FF%26b"}},
    {"overlong form is not UTF-8", "file:///%C0%AF\r\n", {"file:///%C0%AF"}},
    {"surrogate is not UTF-8", "file:///%ED%A0%80\r\n", {"file:///%ED%A0%80"}},
    {"line feed in a name", "file:///a%0Ab\r\n", {"file:///a%0Ab"}},
    {"tab in a name", "file:///a%09b\r\n", {"file:///a%09b"}},
};

TEST(UriList, NamesInTheDropsOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(txqt::NamesFromUriList(c.data), c.names);
    }
}

// The fast path for plain paths gives what the general reading gives, wherever it applies:
// each byte value in a path's middle and at its end, and the kinds of line above.
TEST(UriList, PlainPathsReadFastAsTheyReadInFull) {
    std::vector<std::string> lines;
    for (int byte = 0; byte < 256; ++byte)
        for (const char* form : {"file:///a%cb", "file:///%c", "file:/%c"})
            lines.push_back(std::string(form).replace(std::string(form).find("%c"), 2, 1, char(byte)));
    for (const Case& c : kCases) lines.push_back(c.data.substr(0, c.data.find_first_of("\r\n")));
    size_t fast = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::string decoded;
        const std::optional<std::string_view> plain = txqt::PlainLineName(line);
        if (!plain) continue;
        ++fast;
        EXPECT_EQ(*plain, txqt::LineName(line, decoded));
    }
    EXPECT_GT(fast, 2 * 94u);  // every printable byte but '%', '?' and '#', in the middle and at the end
}

}  // namespace
