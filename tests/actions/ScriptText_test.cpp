// Run's command script without running it: its exact path and bytes in both dialects, cmd's
// (drive line, cd quoting, pushd for network folders, CR LF) and the POSIX shell's (a quoted
// cd, CR LF read as line ends), and a script refused whole for a line its interpreter cannot
// read, named in the message.
#include "actions/RunOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The interpreter reading UTF-8, as a console on code page 65001 does and the shell does.
bool AsIs(std::string_view line, std::string& encoded) {
    encoded.assign(line.data(), line.size());
    return true;
}

struct ScriptCase {
    const char* name;
    std::string folder;
    std::string output;
    std::string path;
    std::string bytes;
};

void ExpectScripts(ScriptDialect dialect, const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandScript script = MakeCommandScript(c.folder, c.output, dialect, AsIs);
        EXPECT_EQ(script.path, c.path);
        EXPECT_EQ(script.bytes, c.bytes);
        EXPECT_EQ(script.unreadableLine, std::nullopt);
    }
}

TEST(CmdScript, PathAndBytes) {
    ExpectScripts(
        ScriptDialect::Cmd,
        {
            {"two commands with CR LF, each CR LF becomes CR CR LF", R"(C:\Work\Photos)", "echo one\r\necho two\r\n",
             R"(C:\Work\Photos\tarnixtemp.bat)",
             "C:\r\ncd \\Work\\Photos\\\r\necho one\r\r\necho two\r\r\n\r\npause\r\n"},
            {"empty output: drive, cd, an empty line, pause", R"(C:\Work\Photos)", "",
             R"(C:\Work\Photos\tarnixtemp.bat)", "C:\r\ncd \\Work\\Photos\\\r\n\r\npause\r\n"},
            // regression: "cd \\srv\share\dir\" fails in Windows' cmd, which then ran the
            // commands in its default folder
            {"network folder: no drive line, pushd with a guard, popd after the output", R"(\\srv\share\dir)",
             "dir\r\n", R"(\\srv\share\dir\tarnixtemp.bat)",
             "pushd \"\\\\srv\\share\\dir\\\"\r\nif errorlevel 1 (echo The folder cannot be entered, so none of the "
             "commands were run.& pause& exit /b 1)\r\ndir\r\r\n\r\npopd\r\npause\r\n"},
            {"network folder with cmd's special characters: always quoted, % doubled", R"(\\srv\a&b (1)\50%)", "",
             R"(\\srv\a&b (1)\50%\tarnixtemp.bat)",
             "pushd \"\\\\srv\\a&b (1)\\50%%\\\"\r\nif errorlevel 1 (echo The folder cannot be entered, so none of the "
             "commands were run.& pause& exit /b 1)\r\n\r\npopd\r\npause\r\n"},
            {"drive root: doubled separator in the path, cd to the root", R"(C:\)", "", R"(C:\\tarnixtemp.bat)",
             "C:\r\ncd \\\\\r\n\r\npause\r\n"},
            {"the output ends at its first NUL", R"(D:\x)", "echo kept\r\n\0echo cut\r\n"s, R"(D:\x\tarnixtemp.bat)",
             "D:\r\ncd \\x\\\r\necho kept\r\r\n\r\npause\r\n"},
            {"a lone LF becomes CR LF, a lone CR stays", R"(C:\a b)", "x\ny\rz", R"(C:\a b\tarnixtemp.bat)",
             "C:\r\ncd \\a b\\\r\nx\r\ny\rz\r\npause\r\n"},
            {"the output's bytes above 0x7F and cmd's special characters pass unchanged", "C:\\caf\xE9 (1)!",
             "echo \xE9%PATH%!^\r\n", "C:\\caf\xE9 (1)!\\tarnixtemp.bat",
             "C:\r\ncd \\caf\xE9 (1)!\\\r\necho \xE9%PATH%!^\r\r\n\r\npause\r\n"},
            // regression: unquoted, "cd \a^b\" went to \ab\ and ran the commands there
            {"a folder with ^ & | < > or % is quoted for cd, its % doubled", "C:\\a^b & 50%", "",
             "C:\\a^b & 50%\\tarnixtemp.bat", "C:\r\ncd \"\\a^b & 50%%\\\"\r\n\r\npause\r\n"},
        });
}

TEST(ShellScript, PathAndBytes) {
    ExpectScripts(
        ScriptDialect::PosixShell,
        {
            {"plain", "/home/u/w", "echo one\necho two\n", "/home/u/w/tarnixtemp.bat",
             "cd -- '/home/u/w/' || exit 1\necho one\necho two\n\npause\n"},
            {"trailing slash kept single", "/home/u/w/", "ls", "/home/u/w/tarnixtemp.bat",
             "cd -- '/home/u/w/' || exit 1\nls\npause\n"},
            {"root", "/", "", "/tarnixtemp.bat", "cd -- '/' || exit 1\n\npause\n"},
            {"empty output", "/w", "", "/w/tarnixtemp.bat", "cd -- '/w/' || exit 1\n\npause\n"},
            {"spaces", "/a b  c", "", "/a b  c/tarnixtemp.bat", "cd -- '/a b  c/' || exit 1\n\npause\n"},
            {"single quote", "/it's", "", "/it's/tarnixtemp.bat", "cd -- '/it'\\''s/' || exit 1\n\npause\n"},
            {"two quotes", "/''", "", "/''/tarnixtemp.bat", "cd -- '/'\\'''\\''/' || exit 1\n\npause\n"},
            {"dollar and backquote", "/$HOME `id` $(id)", "", "/$HOME `id` $(id)/tarnixtemp.bat",
             "cd -- '/$HOME `id` $(id)/' || exit 1\n\npause\n"},
            {"double quote and backslash", "/a\"b\\c", "", "/a\"b\\c/tarnixtemp.bat",
             "cd -- '/a\"b\\c/' || exit 1\n\npause\n"},
            {"newline", "/a\nb", "", "/a\nb/tarnixtemp.bat", "cd -- '/a\nb/' || exit 1\n\npause\n"},
            {"semicolon, ampersand, glob", "/a;b&c*", "", "/a;b&c*/tarnixtemp.bat",
             "cd -- '/a;b&c*/' || exit 1\n\npause\n"},
            {"leading dash", "-rf", "", "-rf/tarnixtemp.bat", "cd -- '-rf/' || exit 1\n\npause\n"},
            {"non-ASCII", "/caf\xC3\xA9/\xE6\x97\xA5", "", "/caf\xC3\xA9/\xE6\x97\xA5/tarnixtemp.bat",
             "cd -- '/caf\xC3\xA9/\xE6\x97\xA5/' || exit 1\n\npause\n"},
            {"CR LF output", "/w", "echo one\r\necho two\r\n", "/w/tarnixtemp.bat",
             "cd -- '/w/' || exit 1\necho one\necho two\n\npause\n"},
            {"lone CR kept", "/w", "a\rb\r\r\n", "/w/tarnixtemp.bat", "cd -- '/w/' || exit 1\na\rb\r\n\npause\n"},
            {"output up to its NUL", "/w", "echo a\n\0echo b\n"s, "/w/tarnixtemp.bat",
             "cd -- '/w/' || exit 1\necho a\n\npause\n"},
        });
}

// An encoding standing in for the interpreter's code page: it lacks the byte 0xFF.
bool LacksFF(std::string_view line, std::string& encoded) {
    encoded.assign(line.data(), line.size());
    return line.find('\xFF') == std::string_view::npos;
}

// A line the interpreter cannot read whole refuses the whole script: no bytes, the first such
// line named without its line end, and the message says which script and which line.
TEST(CommandScript, RefusedWholeForTheFirstLineItsInterpreterCannotRead) {
    const struct {
        const char* name;
        ScriptDialect dialect;
        std::string folder, output;
        std::optional<std::string> unreadableLine;  // nullopt: written whole
    } cases[] = {
        {"every line readable", ScriptDialect::Cmd, R"(C:\x)", "echo a\r\n", std::nullopt},
        {"the first unreadable line, its CR LF cut", ScriptDialect::Cmd, R"(C:\x)",
         "echo \xFF one\r\necho \xFF two\r\n", "echo \xFF one"},
        {"the folder's own line", ScriptDialect::Cmd, "C:\\\xFF", "echo a\r\n", "cd \\\xFF\\"},
        {"a last line without a line end", ScriptDialect::Cmd, R"(C:\x)", "a\nb\xFF", "b\xFF"},
        {"the shell's script alike", ScriptDialect::PosixShell, "/x", "ls\necho \xFF\n", "echo \xFF"},
        {"the shell's cd line", ScriptDialect::PosixShell, "/\xFF", "ls\n", "cd -- '/\xFF/' || exit 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandScript script = MakeCommandScript(c.folder, c.output, c.dialect, LacksFF);
        EXPECT_EQ(script.unreadableLine, c.unreadableLine);
        if (!c.unreadableLine) {
            EXPECT_EQ(script.bytes, MakeCommandScript(c.folder, c.output, c.dialect, AsIs).bytes);
            continue;
        }
        EXPECT_EQ(script.bytes, "");
        const RunMessage message = RunFailureMessage({RunResult::Unreadable, script.path, *script.unreadableLine});
        EXPECT_EQ(message.caption, "File write failure");
        EXPECT_EQ(message.text, "Unable to write " + script.path +
                                    ": the command interpreter cannot read every character of this line, so "
                                    "nothing was run:\n\n" +
                                    *c.unreadableLine);
    }
}

}  // namespace
