// The bracketed forms of the template: %[TARGET:PARTS] for every target with
// hostile names, the forms that stay as written, and counters that start and
// step, at their bounds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ExpandTemplate.h"
#include "core/ListState.h"

namespace {

struct Row {
    std::string format, fullName;
    std::optional<std::string> expected;  // nullopt: the name is refused
};

std::optional<std::string> Expand(const std::string& format, const std::string& fullName, NameRules rules,
                                  int32_t count = 7) {
    FileNameParts parts;
    parts.m_szFullName = fullName;
    SplitFullName(parts, rules);
    std::string out = "left over";
    if (!ExpandTemplate(format, parts, count, out, rules)) {
        EXPECT_EQ(out, "") << "a refused name leaves nothing behind";
        return std::nullopt;
    }
    return out;
}

void ExpectRows(NameRules rules, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + row.format + ", name " + row.fullName);
        EXPECT_EQ(Expand(row.format, row.fullName, rules), row.expected);
    }
}

constexpr auto kRefused = std::nullopt;

TEST(QuotedForms, ShellWords) {
    ExpectRows(NameRules::Posix,
               {
                   {"%[sh:f]", "/tmp/it's.txt", R"('/tmp/it'\''s.txt')"},
                   {"%[sh:f]", "/tmp/''", R"('/tmp/'\'''\''')"},
                   {"%[sh:f]", "/tmp/$(touch PWNED)x.txt", "'/tmp/$(touch PWNED)x.txt'"},
                   {"%[sh:f]", "/tmp/`id`${HOME}.txt", "'/tmp/`id`${HOME}.txt'"},
                   {"%[sh:f]", "/tmp/a\"b\\c\\", "'/tmp/a\"b\\c\\'"},
                   {"%[sh:f]", "/tmp/new\nline;&|<>*?!", "'/tmp/new\nline;&|<>*?!'"},
                   // A name must never become an option of the command it is given to.
                   {"%[sh:n]", "/tmp/-rf", "'./-rf'"},
                   {"%[sh:e]", "/tmp/noext", "''"},
                   {"%[sh:ne]", "/tmp/caf\u00e9 \U0001F4F7.png", "'caf\u00e9 \U0001F4F7.png'"},
                   // No name holds a NUL; the word still closes (the output ends at a NUL where it is shown).
                   {"%[sh:f]", std::string("/tmp/a\0b", 8), std::string("'/tmp/a\0b'", 10)},
               });
}

TEST(QuotedForms, CmdArguments) {
    ExpectRows(NameRules::Windows, {
                                       {"%[cmd:f]", R"(C:\100%.txt)", R"("C:\100%%.txt")"},
                                       {"%[cmd:f]", R"(C:\a%OS%b.txt)", R"("C:\a%%OS%%b.txt")"},
                                       {"%[cmd:f]", R"(C:\wow!^&|<>().txt)", R"("C:\wow!^&|<>().txt")"},
                                       {"%[cmd:f]", R"(C:\it's $(x) `y`.txt)", R"("C:\it's $(x) `y`.txt")"},
                                       // A name must never become an option of the command it is given to.
                                       {"%[cmd:n]", R"(C:\-rf)", R"(".\-rf")"},
                                       {"%[cmd:dp]", R"(C:\dir\x.txt)", R"("C:\dir\\")"},
                                       {"%[cmd:p]", R"(\\srv\share\x.txt)", R"("\\srv\share\\")"},
                                       {"%[cmd:f]", R"(C:\)", R"("C:\\")"},
                                       {"%[cmd:e]", R"(C:\noext)", R"("")"},
                                       {"%[cmd:f]", "C:\\na\u00efve \u00c4\u00df \U0001F4F7.txt",
                                        "\"C:\\na\u00efve \u00c4\u00df \U0001F4F7.txt\""},
                                   });
    // A '"' or a line end cannot be written inside one argument: such names
    // (possible where the names are POSIX ones) are refused.
    ExpectRows(NameRules::Posix, {
                                     {"%[cmd:f]", "/tmp/say \"hi\".txt", kRefused},
                                     {"%[cmd:f]", "/tmp/a\nb", kRefused},
                                     {"%[cmd:f]", "/tmp/a\rb", kRefused},
                                     {"%[cmd:f]", "/tmp/a\\b\\", "\"/tmp/a\\b\\\\\""},
                                 });
}

TEST(QuotedForms, PowerShellWords) {
    ExpectRows(
        NameRules::Windows,
        {
            {"%[ps:f]", R"(C:\it's.txt)", R"('C:\it''s.txt')"},
            {"%[ps:f]", "C:\\\u2018a\u2019b\u201ac\u201bd.txt",
             "'C:\\\u2018\u2018a\u2019\u2019b\u201a\u201ac\u201b\u201bd.txt'"},
            // Double quotes, the euro sign (E2 82 AC) and other E2 characters are not quotes.
            {"%[ps:f]", "C:\\\u201cq\u201d \u20ac $x `y` \"z\".txt", "'C:\\\u201cq\u201d \u20ac $x `y` \"z\".txt'"},
            {"%[ps:f]", "C:\\end\xE2\x80", "'C:\\end\xE2\x80'"},
            {"%[ps:e]", R"(C:\noext)", "''"},
        });
}

TEST(QuotedForms, HtmlText) {
    ExpectRows(NameRules::Windows,
               {
                   {"%[html:ne]", R"(C:\Tom & Jerry #1.jpg)", "Tom &amp; Jerry #1.jpg"},
                   {"%[html:ne]", R"(C:\<b>it's<i>.htm)", "&lt;b&gt;it&#39;s&lt;i&gt;.htm"},
                   {"%[html:f]", "C:\\caf\u00e9 \U0001F4F7 &amp;.png", "C:\\caf\u00e9 \U0001F4F7 &amp;amp;.png"},
               });
    ExpectRows(NameRules::Posix, {{"%[html:n]", "/tmp/\"q\"", "&quot;q&quot;"}});
}

TEST(QuotedForms, UrlPaths) {
    ExpectRows(NameRules::Windows, {
                                       {"%[url:ne]", R"(C:\Tom & Jerry #1.jpg)", "Tom%20%26%20Jerry%20%231.jpg"},
                                       {"%[url:ne]", R"(C:\what?.png)", "what%3F.png"},
                                       {"%[url:ne]", R"(C:\50% off.png)", "50%25%20off.png"},
                                       {"%[url:ne]", R"(C:\a-b_c.d~e.png)", "a-b_c.d~e.png"},
                                       {"%[url:ne]", "C:\\caf\u00e9 \U0001F4F7.png", "caf%C3%A9%20%F0%9F%93%B7.png"},
                                       {"%[url:pne]", R"(C:\My Photos\it's.png)", "/My%20Photos/it%27s.png"},
                                       {"%[url:f]", R"(C:\x\"<>.png)", "C%3A/x/%22%3C%3E.png"},
                                   });
    // On POSIX systems a backslash is part of a name.
    ExpectRows(NameRules::Posix, {{"%[url:f]", "/tmp/a\\b c.png", "/tmp/a%5Cb%20c.png"}});
}

TEST(QuotedForms, FileUrls) {
    ExpectRows(NameRules::Windows, {
                                       {"%[file:f]", R"(C:\dir\a b.png)", "file:///C:/dir/a%20b.png"},
                                       {"%[file:f]", R"(C:/dir/a b.png)", "file:///C:/dir/a%20b.png"},
                                       {"%[file:f]", R"(\\srv\share\x.txt)", "file://srv/share/x.txt"},
                                       {"%[file:f]", R"(\\?\C:\long\#1.txt)", "file:///C:/long/%231.txt"},
                                       {"%[file:f]", R"(\\?\UNC\srv\share\x.txt)", "file://srv/share/x.txt"},
                                       {"%[file:pne]", R"(C:\dir\x.txt)", "file:///dir/x.txt"},
                                       {"%[file:ne]", R"(C:\dir\a b.png)", "a%20b.png"},
                                   });
    ExpectRows(NameRules::Posix, {
                                     {"%[file:f]", "/home/u/a b.png", "file:///home/u/a%20b.png"},
                                     {"%[file:f]", "/home/u/C:\\x?", "file:///home/u/C%3A%5Cx%3F"},
                                 });
}

TEST(QuotedForms, JsonStrings) {
    ExpectRows(NameRules::Windows, {{"%[json:f]", R"(C:\dir\x.txt)", R"("C:\\dir\\x.txt")"}});
    ExpectRows(NameRules::Posix,
               {
                   {"%[json:f]", "/tmp/a\"b\\c\td\ne\rf\bg\fh", R"("/tmp/a\"b\\c\td\ne\rf\bg\fh")"},
                   {"%[json:f]", "/tmp/\x01\x1f\x7f",
                    R"("/tmp/\u0001\u001f)"
                    "\x7f\""},
                   {"%[json:f]", "/tmp/caf\u00e9 \U0001F4F7 \u2028", "\"/tmp/caf\u00e9 \U0001F4F7 \u2028\""},
                   {"%[json:e]", "/tmp/noext", R"("")"},
                   // Bytes that are not UTF-8 have no JSON form.
                   {"%[json:f]", "/tmp/\xff", kRefused},
                   {"%[json:f]", "/tmp/\xed\xa0\x80", kRefused},
               });
}

// The parts are joined in the order written, then quoted once: 'a''b' would
// not mean ab to PowerShell.
TEST(QuotedForms, PartsAreJoinedBeforeQuoting) {
    ExpectRows(NameRules::Windows, {
                                       {"%[ps:ne]", R"(C:\it's.txt)", R"('it''s.txt')"},
                                       {"%[sh:en]", R"(C:\it's.txt)", R"('.txtit'\''s')"},
                                       {"%[sh:ff]", R"(C:\a)", R"('C:\aC:\a')"},
                                       {"%[sh:dpne]", R"(C:\x\y.z)", R"('C:\x\y.z')"},
                                       {"<%[html:n]|%[url:e]>\\r\\n", R"(C:\a&b.c d)", "<a&amp;b|.c%20d>\r\n"},
                                   });
}

// A word for a command that would begin with '-' gets the current folder in
// front, in every part combination; nothing else does, and no other target.
TEST(QuotedForms, WordsNeverBeginWithADash) {
    ExpectRows(NameRules::Posix,
               {
                   {"%[sh:ne]", "/tmp/-rf.txt", "'./-rf.txt'"},
                   {"%[sh:en]", "/tmp/-rf.txt", "'.txt-rf'"},
                   {"%[sh:n]", "/tmp/-'x", R"('./-'\''x')"},
                   {"%[sh:p]", "-d/x", "'./-d/'"},
                   {"%[ps:n]", "/tmp/-rf", "'./-rf'"},
                   {"%[cmd:ne]", "/tmp/-rf.txt", R"(".\-rf.txt")"},
                   {"%[sh:n]", "/tmp/--", "'./--'"},
                   {"%[sh:n]", "/tmp/a-", "'a-'"},
                   {"%[html:n]|%[url:n]|%[json:n]|%[file:n]|%[n]", "/tmp/-rf", R"(-rf|-rf|"-rf"|-rf|-rf)"},
               });
    ExpectRows(NameRules::Windows, {
                                       {"%[ps:ne]", R"(C:\-rf.txt)", R"('.\-rf.txt')"},
                                       {"%[sh:n]", R"(C:\-rf)", "'./-rf'"},
                                       {"%[cmd:f]", R"(C:\-rf)", R"("C:\-rf")"},
                                       {"%[cmd:n]", R"(C:\-)", R"(".\-")"},
                                   });
    // Text converted outside the template (a script's cd line) is a whole path, not a name's part.
    EXPECT_EQ(ConvertText("sh", "-rf/", NameRules::Posix), "'-rf/'");
}

// The raw parts, joined in the order written: %[ne] is %n%e.
TEST(QuotedForms, RawParts) {
    ExpectRows(NameRules::Windows,
               {
                   {"%[ne]|%[dp]|%[f]|%[en]|%[nene]", R"(C:\x\a.b)", R"(a.b|C:\x\|C:\x\a.b|.ba|a.ba.b)"},
                   {"%[ne]%[ne]", R"(C:\x\-a)", "-a-a"},
               });
}

// Only a complete, valid form means anything new: everything else is read as
// before, "%[" kept as an unknown placeholder and the rest as written.
TEST(QuotedForms, AnythingElseStaysAsWritten) {
    const std::string same[] = {
        "%[sh:x]",
        "%[zz:f]",
        "%[sh:]",
        "%[sh:f",
        "${x%[0-9]}",
        "%[SH:f]",
        "%[sh:F]",
        "%[sh f]",
        "%[:f]",
        "%[]",
        "%[",
        "%[c:]",
        "%[c:x]",
        "%[c:1+]",
        "%[c:1++1]",
        "%[c:+1]",
        "%[c:--1]",
        "%[c:1:]",
        "%[c:1:x]",
        "%[c:1+1:2:3]",
        "%[c:1234567890]",
        "%[c:1+1234567890]",
        "%[c:-1234567890]",
        "%[c:1 ]",
        "%[url:ne ]",
        "%[cmd:f:]",
    };
    for (const std::string& format : same) {
        SCOPED_TRACE("template " + format);
        EXPECT_EQ(Expand(format, R"(C:\a.b)", NameRules::Windows), format);
    }
    ExpectRows(NameRules::Windows, {
                                       {R"(%[sh:f\n])", R"(C:\a.b)", "%[sh:f\n]"},
                                       {"%3[sh:f]", R"(C:\a.b)", "%[sh:f]"},
                                       {"%%[sh:f]", R"(C:\a.b)", "%[sh:f]"},
                                       {R"(\%[sh:f])", R"(C:\a.b)", R"(\%[sh:f])"},
                                       {"%[sh:f]]", R"(C:\a.b)", R"('C:\a.b'])"},
                                       {"%[%[sh:f]", R"(C:\a.b)", R"(%['C:\a.b')"},
                                   });
}

TEST(QuotedForms, CountersStartAndStep) {
    const struct {
        std::string format;
        int32_t count;
        std::string expected;
    } rows[] = {
        {"%[c:1]", 7, "7"},
        {"%[c:100]", 1, "100"},
        {"%[c:100]", 7, "106"},
        {"%[c:007]", 1, "7"},
        {"%[c:-5]", 1, "-5"},
        {"%[c:0+5]", 7, "30"},
        {"%[c:10+0]", 7, "10"},
        {"%[c:100+-1:3]", 7, "094"},
        {"%[c:100+-1:3]", 101, "000"},
        {"%[c:100+-1:3]", 102, "-01"},
        {"%[c:1:4]", 7, "0007"},
        {"%[c:1+1:0]", 7, "7"},
        {"%[c:1+1:999]", 1, std::string(998, '0') + "1"},
        {"%[c:1+1:1000]", 1, std::string(998, '0') + "1"},
        {"%[c:1+1:" + std::string(50, '9') + "]", 1, std::string(998, '0') + "1"},
        // At the bounds nothing wraps: 64-bit arithmetic.
        {"%[c:999999999+999999999]", INT32_MAX, std::to_string(999999999LL + (int64_t{INT32_MAX} - 1) * 999999999LL)},
        {"%[c:-999999999+999999999]", INT32_MIN, std::to_string(-999999999LL + (int64_t{INT32_MIN} - 1) * 999999999LL)},
        {"%[c:999999999+-999999999:21]", INT32_MIN,
         "00" + std::to_string(999999999LL + (int64_t{INT32_MIN} - 1) * -999999999LL)},
        // The running count is the same as ever beside them.
        {"%3c %[c:10+10] %c", 3, "003 30 3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("template " + row.format + ", count " + std::to_string(row.count));
        EXPECT_EQ(Expand(row.format, R"(C:\a.b)", NameRules::Windows, row.count), row.expected);
    }
}

TEST(QuotedForms, NeedsPartsOnlyWhenAFormShowsThem) {
    EXPECT_FALSE(CompiledTemplate("%[sh:f] %[c:5]").NeedsParts());
    EXPECT_TRUE(CompiledTemplate("%[sh:fe]").NeedsParts());
    EXPECT_TRUE(CompiledTemplate("%[url:n]").NeedsParts());
}

void DropFiles(ListState& list, std::initializer_list<std::string> names, std::string* refused = nullptr) {
    ListState::Drop drop(list);
    for (const std::string& name : names)
        if (!drop.AddFile(name) && refused) *refused += name + "|";
}

// A refused name is left out: nothing of it in the output, and the count
// (so the numbering of the next files) goes on as if it had not come.
TEST(QuotedForms, RefusedNamesAreLeftOutAndNotCounted) {
    ListState list;
    list.m_nameRules = NameRules::Posix;
    list.m_strFormat = R"(%3c copy %[cmd:f]\n)";
    list.m_strOutput = "typed\n";
    std::string refused;
    DropFiles(list, {"/a.txt", "/say \"hi\".txt", "/b.txt"}, &refused);
    EXPECT_EQ(refused, "/say \"hi\".txt|");
    EXPECT_EQ(list.m_strOutput, "typed\n001 copy \"/a.txt\"\n002 copy \"/b.txt\"\n");
    EXPECT_EQ(list.m_nFileCount, 2);
}

// With UNIX Slashes on, the quoted forms see the converted %f and %p, and a
// directory converted apart from the name is joined by copy.
TEST(QuotedForms, UnixSlashesReachTheQuotedForms) {
    ListState list;
    list.m_bUnixSlashes = 1;
    list.m_strFormat = R"(%[sh:f] %[sh:pn] %[cmd:dp]\n)";
    DropFiles(list, {R"(C:\My Dir\it's.txt)", R"(\\srv\share\x)"});
    EXPECT_EQ(list.m_strOutput,
              "'C:/My Dir/it'\\''s.txt' '/My Dir/it'\\''s' \"C:/My Dir/\"\n"
              "'//srv/share/x' '//srv/share/x' \"//srv/share/\"\n");
}

}  // namespace
