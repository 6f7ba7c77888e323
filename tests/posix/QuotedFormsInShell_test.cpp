// The shell's own reading of %[sh:...]: the real /bin/sh is given the words a
// drop writes and must hand every hostile name back byte for byte, run no
// command hidden in a name, and reach the real file of that name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TestFolder.h"
#include "core/ExpandTemplate.h"

namespace {

std::string ShellWord(const std::string& format, const std::string& name) {
    FileNameParts parts;
    parts.m_szFullName = name;
    SplitFullName(parts, NameRules::Posix);
    std::string word;
    EXPECT_TRUE(ExpandTemplate(format, parts, 1, word, NameRules::Posix));
    return word;
}

// Runs the command line with /bin/sh in folder and returns what it printed.
std::string RunShell(const std::filesystem::path& folder, const std::string& commandLine) {
    const std::filesystem::path script = folder / "command.sh";
    WriteFile(script, commandLine + "\n");
    const std::string command = "cd '" + folder.string() + "' && /bin/sh ./command.sh";
    FILE* pipe = popen(command.c_str(), "r");
    std::string printed;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << commandLine;
    return printed;
}

const char* const kHostileNames[] = {
    "it's.txt",
    "''",
    "$(touch PWNED)x.txt",
    "`touch PWNED`.txt",
    "${HOME}$PATH.txt",
    "a\"b\\c\\",
    "new\nline",
    "tab\there",
    "-rf",
    "*; touch PWNED &",
    "caf\u00e9 \u65e5\u672c \U0001F4F7",
    "\\'\\",
    " lead and trail ",
    "!#%^&()[]{}<>|?~=",
};

// A word that would begin with '-' starts with "./" instead: the same file, never an option.
std::string InCurrentFolder(const std::string& relative) { return relative[0] == '-' ? "./" + relative : relative; }

TEST(QuotedFormsInShell, PrintfGivesBackEveryNameByteForByte) {
    TestFolder folder;
    for (const char* name : kHostileNames) {
        SCOPED_TRACE(name);
        const std::string full = (folder.Path() / name).string();
        const std::string line = ShellWord("printf '%s|' %[sh:f] %[sh:n]%[sh:e] %[sh:ne]", full);
        const std::filesystem::path base = std::filesystem::path(full).filename();
        const std::string stem = base.stem().string(), ext = base.extension().string();
        EXPECT_EQ(RunShell(folder.Path(), line),
                  full + "|" + InCurrentFolder(stem) + ext + "|" + InCurrentFolder(base.string()) + "|");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "PWNED"));
}

// The commands reach the files themselves: each file is copied to a copy of
// its own name and removed, as a user's template would do.
TEST(QuotedFormsInShell, CommandsActOnTheFilesOfThoseNames) {
    TestFolder folder;
    for (const char* name : kHostileNames) {
        if (std::string(name).find('\n') != std::string::npos) continue;  // not a name a drop can list
        SCOPED_TRACE(name);
        WriteFile(folder.Path() / name, name);
        const std::string full = (folder.Path() / name).string();
        RunShell(folder.Path(), ShellWord("cp -- %[sh:f] %[sh:f].copy && rm -- %[sh:f]", full));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / name));
        EXPECT_EQ(ReadFile(folder.Path() / (std::string(name) + ".copy")), name);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "PWNED"));
}

// Names written relative to the current folder, without "--": "-rf" reaches the file of that
// name instead of becoming rm's option.
TEST(QuotedFormsInShell, RelativeNamesAreNeverOptions) {
    TestFolder folder;
    for (const char* name : {"-rf", "--help", "-", "-n x"}) {
        SCOPED_TRACE(name);
        WriteFile(folder.Path() / name, name);
        const std::string full = (folder.Path() / name).string();
        RunShell(folder.Path(), ShellWord("cp %[sh:ne] %[sh:ne].copy && rm %[sh:ne]", full));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / name));
        EXPECT_EQ(ReadFile(folder.Path() / (std::string(name) + ".copy")), name);
    }
}

}  // namespace
