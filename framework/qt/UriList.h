// The names a drop of a `text/uri-list` (RFC 2483) lists: what file managers on Linux offer
// when files are dragged. Read on the raw bytes (with Qt's percent-decoding of bytes), so that
// a name is exactly its file's name bytes, whatever the locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace txqt {

// The names in a uri-list, in the list's order, one per URI line:
// - Lines end with CR LF, or with a lone LF or CR as some sources write them; empty lines and
//   lines starting with '#' (comments) are skipped; trailing NULs of the data are ignored.
// - A local file URL is the file's path, percent-decoded byte by byte: "file:///p",
//   "file://localhost/p" (host case-insensitive) and "file:/p". Folders are files here.
// - Anything else is listed as the line itself: another scheme, a file URL with another
//   host, a query or a fragment, or a path that would decode to a NUL byte.
// - A path that is not valid UTF-8, or that holds a control character (a line feed in a name
//   would split it into two names in the output), is listed as its file URL in a canonical
//   form instead: "file://" and the path with every byte other than unreserved characters
//   and '/' percent-encoded ("%FF", upper-case hex). That text is UTF-8 and names exactly
//   the same bytes; the texts shown elsewhere would name another file or none.
// Malformed escapes ("%", "%4", "%zz") are kept as written.
// The list is read as `fn` takes the names, one at a time: a drop of many thousand files
// keeps no second copy of them.
void ForEachNameInUriList(std::string_view data, const std::function<void(std::string_view)>& fn);

// The same names, collected.
std::vector<std::string> NamesFromUriList(std::string_view data);

// The bytes of the path a local file URL names, by the rules above ("file:///p",
// "file://localhost/p", "file:/p"; no query or fragment; percent-decoded byte by byte, malformed
// escapes kept), whether or not they are UTF-8; nothing for any other text or a path holding a
// NUL. Lets a name box take a name that is no UTF-8 text, in the URL form the list shows it in.
std::optional<std::string> LocalFilePath(std::string_view url);

// The two ways one line (without its line end) is read, which give the same name wherever the
// first applies; ForEachNameInUriList tries the first, then the second:
// - a "file:///" URL of printable ASCII without "%", "?" or "#" is its path, as it stands,
//   without a copy (most drops hold nothing else);
// - any line, as the rules above say; a decoded name is kept in `decoded` until the next call.
std::optional<std::string_view> PlainLineName(std::string_view line);
std::string_view LineName(std::string_view line, std::string& decoded);

}  // namespace txqt
