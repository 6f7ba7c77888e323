"""The quoted forms read back by real parsers: Python's html.parser and urllib.parse (the
picture and link snippets resolve to exactly the dropped file) and json (a JSON string
gives back the name). The expansions come from the core itself, through expand_tool."""
import json
import subprocess
import urllib.parse
from html.parser import HTMLParser

import pytest

# Hostile names, as a drop on each platform would hand them over.
WINDOWS_NAMES = [
    r"C:\Photos\Tom & Jerry #1.jpg",
    r"C:\Photos\what?.png",
    r"C:\Photos\50% off.png",
    r"C:\Photos\it's; {a}+[b]=c~.png",
    "C:\\Photos\\caf\u00e9 \u65e5\u672c \U0001F4F7.png",
    r"\\srv\share\My Photos\a%20b.png",
    r"\\?\C:\very\long\x#y.png",
]
POSIX_NAMES = [
    "/home/u/Tom & Jerry #1.jpg",
    "/home/u/what?.png",
    "/home/u/50% off.png",
    "/home/u/say \"hi\" <b>it's<i>.png",
    "/home/u/back\\slash.png",
    "/home/u/caf\u00e9 \U0001F4F7.png",
    "/home/u/a\tb\nc.png",
]
NAMES = [("windows", n) for n in WINDOWS_NAMES] + [("posix", n) for n in POSIX_NAMES]


def expand(tool, rules, template, name):
    done = subprocess.run([tool, rules, template, name], capture_output=True, check=True)
    return done.stdout.decode("utf-8")


def base_name(rules, name):
    separators = "\\/" if rules == "windows" else "/"
    return name[max(name.rfind(s) for s in separators) + 1:]


def folder_url(rules, name):
    """The URL of the folder that holds the name: where a page listing it would be."""
    folder = name[: len(name) - len(base_name(rules, name))]
    if rules == "windows":
        folder = folder.removeprefix("\\\\?\\").replace("\\", "/")
        return ("file:" if folder.startswith("//") else "file:///") + urllib.parse.quote(folder)
    return "file://" + urllib.parse.quote(folder)


class Snippet(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.attributes, self.text = {}, ""

    def handle_starttag(self, tag, attrs):
        self.attributes.update(attrs)

    def handle_data(self, data):
        self.text += data


def parse(html):
    snippet = Snippet()
    snippet.feed(html)
    snippet.close()
    return snippet


@pytest.mark.parametrize("rules,name", NAMES)
def test_snippets_resolve_to_the_dropped_file(expand_tool, rules, name):
    link = parse(expand(expand_tool, rules, '<a href="%[url:ne]">%[html:ne]</a>', name))
    picture = parse(expand(expand_tool, rules, '<img src="%[url:ne]">', name))
    base = base_name(rules, name)
    assert link.text == base
    for reference in (link.attributes["href"], picture.attributes["src"]):
        resolved = urllib.parse.urlsplit(urllib.parse.urljoin(folder_url(rules, name), reference))
        assert (resolved.query, resolved.fragment) == ("", "")
        assert urllib.parse.unquote(resolved.path).endswith("/" + base)
        assert urllib.parse.unquote(resolved.path) == urllib.parse.unquote(
            urllib.parse.urlsplit(folder_url(rules, name)).path) + base


@pytest.mark.parametrize("rules,name", NAMES)
def test_file_urls_name_the_file(expand_tool, rules, name):
    url = urllib.parse.urlsplit(expand(expand_tool, rules, "%[file:f]", name))
    assert (url.scheme, url.query, url.fragment) == ("file", "", "")
    path = urllib.parse.unquote(url.path)
    if rules == "posix":
        assert (url.netloc, path) == ("", name)
    elif name.startswith("\\\\?\\"):
        assert (url.netloc, path) == ("", "/" + name[4:].replace("\\", "/"))
    elif name.startswith("\\\\"):
        server, _, rest = name[2:].partition("\\")
        assert (url.netloc, path) == (server, "/" + rest.replace("\\", "/"))
    else:
        assert (url.netloc, path) == ("", "/" + name.replace("\\", "/"))


@pytest.mark.parametrize("rules,name", NAMES + [("posix", "/tmp/\x01\x1f\"\\\u2028")])
def test_json_strings_parse_back_to_the_name(expand_tool, rules, name):
    text = expand(expand_tool, rules, '{"name": %[json:f], "parts": [%[json:d], %[json:p], %[json:ne]]}', name)
    value = json.loads(text)
    assert value["name"] == name
    assert "".join(value["parts"]) == name
