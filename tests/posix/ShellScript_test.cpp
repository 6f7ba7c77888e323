// The Linux command script's text: the folder quoted so that no name can send the commands
// elsewhere, the output's lines as they are with CR LF line ends read as line ends, "pause".
#include "framework/posix/ShellScript.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellScript, Text) {
    const struct {
        const char* what;
        std::string folder, output, script;
    } cases[] = {
        {"plain", "/home/u/w", "echo one\necho two\n", "cd -- '/home/u/w/' || exit 1\necho one\necho two\n\npause\n"},
        {"trailing slash kept single", "/home/u/w/", "ls", "cd -- '/home/u/w/' || exit 1\nls\npause\n"},
        {"root", "/", "", "cd -- '/' || exit 1\n\npause\n"},
        {"empty output", "/w", "", "cd -- '/w/' || exit 1\n\npause\n"},
        {"spaces", "/a b  c", "", "cd -- '/a b  c/' || exit 1\n\npause\n"},
        {"single quote", "/it's", "", "cd -- '/it'\\''s/' || exit 1\n\npause\n"},
        {"two quotes", "/''", "", "cd -- '/'\\'''\\''/' || exit 1\n\npause\n"},
        {"dollar and backquote", "/$HOME `id` $(id)", "", "cd -- '/$HOME `id` $(id)/' || exit 1\n\npause\n"},
        {"double quote and backslash", "/a\"b\\c", "", "cd -- '/a\"b\\c/' || exit 1\n\npause\n"},
        {"newline", "/a\nb", "", "cd -- '/a\nb/' || exit 1\n\npause\n"},
        {"semicolon, ampersand, glob", "/a;b&c*", "", "cd -- '/a;b&c*/' || exit 1\n\npause\n"},
        {"leading dash", "-rf", "", "cd -- '-rf/' || exit 1\n\npause\n"},
        {"non-ASCII", "/caf\xC3\xA9/\xE6\x97\xA5", "", "cd -- '/caf\xC3\xA9/\xE6\x97\xA5/' || exit 1\n\npause\n"},
        {"CR LF output", "/w", "echo one\r\necho two\r\n", "cd -- '/w/' || exit 1\necho one\necho two\n\npause\n"},
        {"lone CR kept", "/w", "a\rb\r\r\n", "cd -- '/w/' || exit 1\na\rb\r\n\npause\n"},
        {"output up to its NUL", "/w", std::string("echo a\n\0echo b\n", 15),
         "cd -- '/w/' || exit 1\necho a\n\npause\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(txposix::ShellScriptText(c.folder, c.output), c.script);
    }
}

TEST(ShellScript, Path) {
    EXPECT_EQ(txposix::ShellScriptPath("/a b"), "/a b/tarnixtemp.bat");
    EXPECT_EQ(txposix::ShellScriptPath("/a/"), "/a/tarnixtemp.bat");
    EXPECT_EQ(txposix::ShellScriptPath("/"), "/tarnixtemp.bat");
    EXPECT_EQ(txposix::ShellScriptPath("/a", "other.bat"), "/a/other.bat");  // the name it is given
}

TEST(ShellScript, TerminalCommandPassesPathsAsWords) {
    const auto command = txposix::TerminalCommand({"xterm", "-e"}, "/a b/t.bat", "/tmp/f");
    ASSERT_EQ(command.size(), 8u);
    EXPECT_EQ(command[0], "xterm");
    EXPECT_EQ(command[1], "-e");
    EXPECT_EQ(command[2], "/bin/sh");
    EXPECT_EQ(command[3], "-c");
    EXPECT_NE(command[4].find("Press Enter to continue..."), std::string::npos);
    EXPECT_EQ(command[5], "tarnix");
    EXPECT_EQ(command[6], "/a b/t.bat");
    EXPECT_EQ(command[7], "/tmp/f");
}

}  // namespace
