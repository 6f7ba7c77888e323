// Tarnix end to end: the Windows download. run-under-wine.sh unzips Tarnix-<version>-win32.zip
// (TARNIX_E2E_UNZIP) into C:\ of a fresh prefix, and --tarnix names the Tarnix.exe in the
// folder it made: the folder holds the program, its manual with the pictures and the
// licence; the program carries the project's version, starts from there, and F1 and
// "Web help" find the manual beside it; running it writes nothing on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Driver.h"
#include "res/resource.h"

namespace {

// The folder of a Windows path, with its final backslash.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string FileText(const std::string& path) { return e2e::ReadFileBytes(path).value_or(""); }

// "1.0.0.3" as the version resource's strings write it: "1, 0, 0, 3".
std::string CommaVersion(std::string version) {
    for (size_t dot = version.find('.'); dot != std::string::npos; dot = version.find('.', dot))
        version.replace(dot, 1, ", ");
    return version;
}

TEST(Zip, FolderIsNamedForTheVersionAndHoldsTheProgramItsManualAndLicence) {
    const std::string folder = FolderOf(e2e::TarnixExe());
    EXPECT_EQ(folder.rfind("C:\\Tarnix-" TARNIX_VERSION "-win", 0), 0u) << folder;
    EXPECT_EQ(e2e::ListFolder(folder),
              (std::vector<std::string>{"LICENSE", "LICENSE-xxHash", "Tarnix.exe", "Tarnix.html",
                                        "tarnix-window-linux.png", "tarnix-window.png"}));
    const std::string manual = FileText(folder + "Tarnix.html");
    // The topic F1 asks for, the pictures it shows (beside it), and the footer.
    EXPECT_NE(manual.find("id=\"topic-20066\""), std::string::npos);
    EXPECT_NE(manual.find("src=\"tarnix-window.png\""), std::string::npos);
    EXPECT_NE(manual.find("<footer>\n<p>Tarnix " TARNIX_VERSION ". Copyright (c) 2026 The Tarnix "
                          "authors. Tarnix is free software under the MIT licence"),
              std::string::npos);
    const std::string licence = FileText(folder + "LICENSE");
    EXPECT_EQ(licence.rfind("MIT License\n\nCopyright (c) 2026 The Tarnix authors\n", 0), 0u);
    // The library compiled into the program, with its notice.
    EXPECT_NE(FileText(folder + "LICENSE-xxHash").find("Copyright (C) 2012-2020 Yann Collet"), std::string::npos);
}

// A string of the version resource's U.S. English block, as the shell's properties show it.
std::string VersionString(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return {};
    return std::string(value, length - 1);
}

TEST(Zip, ProgramCarriesTheProjectsVersion) {
    const std::string exe = e2e::TarnixExe();
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
    ASSERT_FALSE(info.empty()) << "no version resource";
    ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string numbers =
        std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
        std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, TARNIX_VERSION);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(VersionString(info, "FileVersion"), CommaVersion(TARNIX_VERSION));
    EXPECT_EQ(VersionString(info, "ProductVersion"), CommaVersion(TARNIX_VERSION));
    EXPECT_EQ(VersionString(info, "OriginalFilename"), "Tarnix.exe");
}

// --- Run from the unzipped folder ------------------------------------------------------------
//
// No web browser exists on the test machine: the recorder stands in for it (StandIns.h).

using e2e::kRecord;

// Every file under `folder` with its size and last write time, folders marked, except in the
// subfolders named in `skip` (full paths). What a run writes in the prefix's C:\ shows as a
// difference.
using Snapshot = std::map<std::string, std::string>;

void AddTree(const std::string& folder, const std::vector<std::string>& skip, Snapshot& files) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            files[path] = "folder";
            // Wine links the user's shell folders (Desktop, Documents...) to folders of the
            // Unix home, outside the prefix, as reparse points: their content is not the
            // prefix's and changes on its own.
            const bool linked = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if (!linked && std::find(skip.begin(), skip.end(), path) == skip.end()) AddTree(path, skip, files);
        } else {
            files[path] = std::to_string(found.nFileSizeLow) + " bytes, written " +
                          std::to_string(found.ftLastWriteTime.dwLowDateTime);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The entries that differ between two snapshots: added, removed or changed.
std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> lines;
    for (const auto& [path, what] : before) {
        const auto now = after.find(path);
        if (now == after.end())
            lines.push_back("removed " + path);
        else if (now->second != what)
            lines.push_back("changed " + path + ": " + what + " -> " + now->second);
    }
    for (const auto& [path, what] : after)
        if (before.count(path) == 0) lines.push_back("added " + path + " (" + what + ")");
    return lines;
}

class UnzippedTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(e2e::RegisterRecorderAsBrowser()); }

    void SetUp() override {
        ASSERT_FALSE(e2e::TarnixExe().empty()) << "run with --tarnix=PROGRAM";
        DeleteFileA(kRecord);
    }

    // Starts the unzipped program with its own folder as the current one, as Explorer does.
    void StartInItsFolder() {
        e2e::StartOptions options;
        options.workingDirectory = FolderOf(e2e::TarnixExe());
        ASSERT_TRUE(m_tarnix.Start(e2e::TarnixExe(), options));
    }

    // Asks for help (F1 in the template box, or a click on "Web help") and returns what the
    // browser was asked to open.
    std::string Help(bool f1) {
        DeleteFileA(kRecord);
        EXPECT_TRUE(f1 ? m_tarnix.PostKey(IDC_FORMAT, VK_F1) : m_tarnix.Click(IDC_WEB_HELP));
        EXPECT_TRUE(e2e::WaitUntil([] { return !FileText(kRecord).empty(); })) << "the browser was not started";
        EXPECT_TRUE(m_tarnix.Sync());
        EXPECT_TRUE(m_tarnix.OwnedWindows().empty()) << "a message box showed";
        return FileText(kRecord);
    }

    e2e::TarnixProcess m_tarnix;
};

// The unzipped folder's path as a file: address ("C:\Tarnix-1.0.0.3-win32\" ->
// "file:///C:/Tarnix-1.0.0.3-win32/"); its name needs no escapes.
std::string FileAddress(std::string folder) {
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return "file:///" + folder;
}

TEST_F(UnzippedTest, StartsFromItsFolderAndHelpFindsTheManualBesideIt) {
    const std::string folder = FolderOf(e2e::TarnixExe());
    ASSERT_NO_FATAL_FAILURE(StartInItsFolder());
    EXPECT_EQ(e2e::GetText(m_tarnix.MainWindow()), "Tarnix v1.0");
    EXPECT_EQ(Help(true), FileAddress(folder) + "Tarnix.html#topic-20066\n");
    EXPECT_EQ(Help(false), folder + "Tarnix.html\n");
    EXPECT_TRUE(m_tarnix.Close());
}

// Started from its folder, used (a drop, the clipboard, help) and closed, the program leaves
// the disk as it was: no settings, no log, nothing beside itself. Wine's own folder and the
// recorder's are left out.
TEST_F(UnzippedTest, WritesNothingOnTheDisk) {
    const std::vector<std::string> skip = {"C:\\windows", "C:\\rec"};
    Snapshot before;
    AddTree("C:", skip, before);
    ASSERT_FALSE(before.empty());

    ASSERT_NO_FATAL_FAILURE(StartInItsFolder());
    ASSERT_TRUE(m_tarnix.DropFiles({"C:\\photos\\beach.jpg", "C:\\docs\\notes.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "C:\\photos\\beach.jpg\r\nC:\\docs\\notes.txt\r\n");
    ASSERT_TRUE(m_tarnix.Click(IDC_ALWAYS_ON_TOP));
    EXPECT_FALSE(Help(true).empty());
    ASSERT_TRUE(m_tarnix.Close());

    Snapshot after;
    AddTree("C:", skip, after);
    EXPECT_EQ(Differences(before, after), std::vector<std::string>{});
}

}  // namespace
