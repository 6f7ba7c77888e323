// The forms that show a file's facts: %[size] exact and readable, the times in
// ISO 8601 and in the user's format, the digests; what a template asks for,
// and the malformed forms that stay as written. The facts are made up here:
// the platform reads the real ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/ExpandTemplate.h"

namespace {

FileFacts SomeFacts() {
    FileFacts facts;
    facts.size = 1536;
    facts.modifiedLocal = {2026, 12, 13, 10, 43, 14, 347, 60, false};
    facts.modifiedUtc = {2026, 12, 13, 9, 43, 14, 347, 0, true};
    // Summer time.
    facts.createdLocal = {2024, 7, 1, 8, 5, 9, 183, 120, false};
    facts.createdUtc = {2024, 7, 1, 6, 5, 9, 183, 0, true};
    // The digests of "abc".
    facts.digests[static_cast<size_t>(DigestKind::Md5)] = "900150983cd24fb0d6963f7d28e17f72";
    facts.digests[static_cast<size_t>(DigestKind::Sha1)] = "a9993e364706816aba3e25717850c26c9cd0d89d";
    facts.digests[static_cast<size_t>(DigestKind::Sha256)] =
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    facts.digests[static_cast<size_t>(DigestKind::Sha512)] =
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
        "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";
    facts.digests[static_cast<size_t>(DigestKind::Crc32)] = "352441c2";
    return facts;
}

// nullopt: the file is refused.
std::optional<std::string> Expand(const std::string& format, const FileFacts* facts,
                                  const std::string& fullName = R"(C:\Photos\cat.jpg)") {
    FileNameParts parts;
    parts.m_szFullName = fullName;
    SplitFullName(parts, NameRules::Windows);
    std::string out;
    if (!ExpandTemplate(format, parts, 7, out, NameRules::Windows, facts)) return std::nullopt;
    return out;
}

struct Row {
    std::string format, expected;
};

void ExpectRows(const FileFacts& facts, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + row.format);
        EXPECT_EQ(Expand(row.format, &facts), row.expected);
    }
}

TEST(FactForms, SizeTimesAndDigests) {
    const FileFacts facts = SomeFacts();
    ExpectRows(facts,
               {
                   {"%[size]", "1536"},
                   {"%[size:iec]", "1.5 KiB"},
                   {"%[size:si]", "1.5 kB"},
                   {"%[modified]", "2026-12-13T10:43:14+01:00"},
                   {"%[modified-utc]", "2026-12-13T09:43:14Z"},
                   {"%[created]", "2024-07-01T08:05:09+02:00"},
                   {"%[created-utc]", "2024-07-01T06:05:09Z"},
                   {"%[md5]", facts.digests[0]},
                   {"%[sha1]", facts.digests[1]},
                   {"%[sha256]", facts.digests[2]},
                   {"%[sha512]", facts.digests[3]},
                   {"%[crc32]", "352441c2"},
                   // A line that sha256sum -c reads, and a CSV line.
                   {R"(%[sha256]  %n%e\n)", facts.digests[2] + "  cat.jpg\n"},
                   {"%3c,%[size],%[modified:%Y-%m-%d %H:%M],%f", "007,1536,2026-12-13 10:43,C:\\Photos\\cat.jpg"},
               });
}

TEST(FactForms, LargestSize) {
    FileFacts facts;
    facts.size = UINT64_MAX;
    ExpectRows(facts, {{"%[size] %[size:iec] %[size:si]", "18446744073709551615 16777216 TiB 18446744 TB"}});
}

TEST(FactForms, TimeFormats) {
    const FileFacts facts = SomeFacts();
    ExpectRows(facts, {
                          {"%[modified:%Y-%m-%d]", "2026-12-13"},
                          {"%[modified:%Y%m%d_%H%M%S]", "20261213_104314"},
                          {"%[modified:%j]", "347"},
                          {"%[created:%j]", "183"},
                          {"%[modified:%z]", "+0100"},
                          {"%[modified-utc:%H:%M %z]", "09:43 +0000"},
                          {"%[created:%d.%m.%Y, %H.%M]", "01.07.2024, 08.05"},
                          {"%[modified:100%%/Week W]", "100%/Week W"},
                          {"%[created-utc:%Y/%m/%dT%H:%M:%SZ]", "2024/07/01T06:05:09Z"},
                          {"%[modified:x]", "x"},
                      });
}

// Only a complete, valid form means anything new: everything else stays as
// written, as it always did.
TEST(FactForms, AnythingElseStaysAsWritten) {
    const std::string same[] = {
        "%[size:]",
        "%[size:IEC]",
        "%[size:iec:]",
        "%[Size]",
        "%[sizes]",
        "%[modified:]",
        "%[modified:%]",
        "%[modified:%Y%]",
        "%[modified:%Q]",
        "%[modified:%y]",
        "%[modified:%a]",
        "%[modified:%:]",
        "%[modified:%Y+%m]",
        "%[modified:%Y;%m]",
        "%[modified:%Y\t%m]",
        "%[modified:%Y%[m]",
        "%[modified:\xC3\xA9]",
        "%[modified-UTC]",
        "%[modified-utc-utc]",
        "%[-utc]",
        "%[changed]",
        "%[modified",
        "%[sha256:]",
        "%[sha256:f]",
        "%[SHA256]",
        "%[sha384]",
        "%[crc]",
        "%[md5 ]",
        "%[sh:x]",
        "%[sh:fx]",
        "%[fx]",
        "%[ne:]",
        "%[c]",
        "%[u ]",
        "%[ nu]",
    };
    for (const std::string& format : same) {
        SCOPED_TRACE("template " + format);
        const FileFacts facts = SomeFacts();
        EXPECT_EQ(Expand(format, &facts), format);
        EXPECT_FALSE(CompiledTemplate(format).Needs().AnyStatus());
    }
}

// A ']' is searched no further than the next character no form holds, '['
// among them: the forms' wider alphabet keeps a template of many "%[" linear.
TEST(FactForms, ReadingStaysLinear) {
    std::string format;
    for (int i = 0; i < 200000; ++i) format += "%[modified:%Y ";
    EXPECT_EQ(Expand(format, nullptr), format);
    const std::string wide = "%[" + std::string(400000, '%') + "]";
    EXPECT_EQ(Expand(wide, nullptr), "%[" + std::string(200000, '%') + "]");
}

std::string Describe(const FactsNeeded& needs) {
    std::string text;
    if (needs.size) text += "size ";
    if (needs.modified) text += "modified ";
    if (needs.created) text += "created ";
    for (DigestKind kind :
         {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256, DigestKind::Sha512, DigestKind::Crc32})
        if (needs.Digest(kind)) text += "digest" + std::to_string(static_cast<int>(kind)) + " ";
    if (needs.relative) text += "relative ";
    return text;
}

// The template is read once per drop, and says what each file needs beyond
// its name: a template with no fact forms never asks for a file's status.
TEST(FactForms, TemplatesSayWhatTheyNeed) {
    const Row rows[] = {
        {R"(%f\r\n)", ""},
        {R"(%3c: %n%e\t%d%p)", ""},
        {"%[sh:f] %[c:5] %[url:ne] %[ne] %[u] %[html:u]", ""},
        {"%%[size] \\%[md5] %[size %[modified:%Q]", ""},
        {"%[r]", "relative "},
        {"%[sh:nr]", "relative "},
        {"%[size]", "size "},
        {"%[size:si]", "size "},
        {"%[modified-utc]", "modified "},
        {"%[created:%Y]", "created "},
        {"%[md5]%[crc32]%[crc32]", "digest0 digest4 "},
        {"%[sha1]%[sha256]%[sha512]", "digest1 digest2 digest3 "},
        {"%[size:iec] %[modified] %[created] %[r]", "size modified created relative "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + row.format);
        const CompiledTemplate compiled(row.format);
        EXPECT_EQ(Describe(compiled.Needs()), row.expected);
        EXPECT_EQ(compiled.Needs().AnyStatus(), row.expected != "" && row.expected != "relative ");
    }
}

// Facts a template asks for and does not get leave the file out: never a
// made-up value or an empty field.
TEST(FactForms, MissingFactsRefuseTheFile) {
    FileFacts noDigest = SomeFacts();
    noDigest.digests[static_cast<size_t>(DigestKind::Sha256)].clear();
    EXPECT_EQ(Expand("%[size] %f", nullptr), std::nullopt);
    EXPECT_EQ(Expand("%[sha256]", &noDigest), std::nullopt);
    EXPECT_EQ(Expand("%[md5]", &noDigest), SomeFacts().digests[0]);
    EXPECT_EQ(Expand("%f %[ne] %[r]", nullptr), R"(C:\Photos\cat.jpg cat.jpg cat.jpg)");
}

}  // namespace
