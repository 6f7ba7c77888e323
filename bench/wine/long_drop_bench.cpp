// Drops that run as long work in the real program under Wine, each timed against its floor in
// the same run (scripts/bench-wine-facts.sh and scripts/bench-answer.sh run it on trees and files
// made on the Unix side):
//   facts TREE N REPS      N names of TREE with "%[size] %[modified] %f\r\n", against the same
//                          drop with "%f\r\n" plus one GetFileAttributesExW of each name in a
//                          plain loop in this process
//   digest KIND FILE REPS  one file with "%[KIND]\r\n" (md5, sha256), against the bare CNG calls
//                          (BCryptHashData over ReadFile's of 256 KiB) in this process
//   digests TREE N REPS    N files of TREE with "%[sha256] %f\r\n", against the bare CNG calls
//                          over the same files one after the other in this process
//   foldersize DIR REPS    DIR with "%[size]\r\n", against a bare FindFirstFileExW walk
//                          summing the sizes in this process
//   answer FILE            FILE with "%[sha256]\r\n", the window asked every 2 ms meanwhile
//                          (WM_NULL, SendMessageTimeoutW): the longest wait for an answer, the
//                          process's peak working set
//   listed TREE N          TREE alone with "List files inside dropped folders" on, the
//                          window asked meanwhile; the box, the clipboard and the count checked
//                          after; against the bare edit given the same text (time, peak)
// TREE holds N files TREE\dDDDD\photoNNNNNNN.jpg, a thousand to a folder (the native drop
// benchmark's "tree"). Every figure is printed on a line of its own, and once more on a last
// line "figures KEY=VALUE ..." for the scripts. Drops and floors alternate, each figure the
// median of the runs. Exit code 1 when something could not be measured or the program showed
// other text than it should.
//   long_drop_bench.exe --tarnix=PATH MODE ARGS...
//   long_drop_bench.exe --tarnix=PATH --floor-text=FILE     (the floor's child: FILE's text)
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Drop.h"
#include "Options.h"
#include "WindowText.h"
#include "WineBench.h"
#include "res/resource.h"

using namespace winbench;

namespace {

// The program's digests read 256 KiB at a time; the floor reads as much.
constexpr DWORD kReadSize = 256 * 1024;

std::wstring Wide(const std::string& text) {
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.pop_back();
    return wide;
}

std::vector<std::string> TreeNames(const std::string& tree, size_t n) {
    std::vector<std::string> names;
    names.reserve(n);
    char name[64];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "\\d%04u\\photo%07u.jpg", static_cast<unsigned>(i / 1000),
                      static_cast<unsigned>(i));
        names.push_back(tree + name);
    }
    return names;
}

// The box's text, however long it has grown.
std::string BoxText(const e2e::TarnixProcess& tarnix) {
    return e2e::GetText(tarnix.Control(IDC_OUTPUT), kLongWait).value_or("");
}

// The figures of this run, printed together at the end for the scripts.
std::vector<std::pair<std::string, double>> g_figures;

void Figure(const char* key, double value) { g_figures.emplace_back(key, value); }

int Finish(bool measured) {
    std::printf("figures");
    for (const auto& [key, value] : g_figures) std::printf(" %s=%.3f", key.c_str(), value);
    std::printf("\n");
    return measured ? 0 : 1;
}

int NotMeasured(const std::string& why) {
    std::printf("not measured: %s\n", why.c_str());
    return Finish(false);
}

// The digest of `path` by the bare CNG calls; empty if the file could not be read.
std::string BareDigest(const std::string& path, const wchar_t* algorithm) {
    static std::map<std::wstring, BCRYPT_ALG_HANDLE> providers;
    BCRYPT_ALG_HANDLE& provider = providers[algorithm];
    if (!provider && !BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&provider, algorithm, nullptr, 0))) return {};
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BCRYPT_HASH_HANDLE hash = nullptr;
    BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0);
    static std::vector<unsigned char> buffer(kReadSize);
    DWORD got = 0;
    bool read = true;
    while ((read = ReadFile(file, buffer.data(), kReadSize, &got, nullptr) != FALSE) && got > 0)
        BCryptHashData(hash, buffer.data(), got, 0);
    CloseHandle(file);
    DWORD length = 0, written = 0;
    BCryptGetProperty(provider, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length), sizeof length, &written, 0);
    unsigned char digest[64];
    BCryptFinishHash(hash, digest, length, 0);
    BCryptDestroyHash(hash);
    if (!read) return {};
    std::string hex;
    char byte[3];
    for (DWORD i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

// The total size of the files below `folder`, links not entered, as a bare walk finds it.
unsigned long long BareFolderSize(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return 0;
    unsigned long long total = 0;
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            total += BareFolderSize(folder + L"\\" + name);
        else
            total += (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return total;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Times of the runs, and what each printed line shows of them.
struct Runs {
    std::vector<double> drop, floor;
};

void PrintRuns(const Runs& runs) {
    std::printf("  runs drop/floor ms:");
    for (size_t i = 0; i < runs.drop.size(); ++i) std::printf(" %.0f/%.0f", runs.drop[i], runs.floor[i]);
    std::printf("\n");
}

// The bare edit given `text`, in a child process that reads it from a file.
FloorResult EditFloor(const std::string& text) {
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "txt", 0, path);
    std::ofstream(path, std::ios::binary) << text;
    const FloorResult floor = MeasureFloor(std::string("\"--floor-text=") + path + "\"");
    DeleteFileA(path);
    return floor;
}

int Facts(const std::string& tree, size_t n, int reps) {
    const std::vector<std::string> names = TreeNames(tree, n);
    std::vector<std::wstring> wide;
    for (const std::string& name : names) wide.push_back(Wide(name));
    WIN32_FILE_ATTRIBUTE_DATA data;
    const auto statusLoop = [&] {
        size_t read = 0;
        for (const std::wstring& name : wide) read += GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data);
        return read;
    };
    if (statusLoop() != n) return NotMeasured("the tree's files cannot all be read");  // and the cache warm

    DropSetup facts;
    facts.format = "%[size] %[modified] %f\\r\\n";
    // Each line: the size, a local time as 2024-07-15T14:34:56+02:00, the name.
    std::string factsText;
    facts.check = [&](e2e::TarnixProcess& tarnix) -> std::string {
        factsText = BoxText(tarnix);
        const std::vector<std::string> lines = Lines(factsText);
        if (lines.size() != n) return "the box holds " + std::to_string(lines.size()) + " lines";
        for (size_t i = 0; i < n; ++i) {
            GetFileAttributesExW(wide[i].c_str(), GetFileExInfoStandard, &data);
            const std::string size =
                std::to_string((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
            const std::string& line = lines[i];
            const size_t time = size.size() + 1, name = time + 26;
            if (line.compare(0, time, size + " ") != 0 || line.size() <= name || line[time + 10] != 'T' ||
                line[name - 1] != ' ' || line.compare(name, std::string::npos, names[i]) != 0)
                return "line " + std::to_string(i + 1) + " reads " + line;
        }
        return {};
    };
    Runs runs;
    std::vector<double> plainMs, loopMs;
    for (int rep = 0; rep < reps; ++rep) {
        const DropResult drop = MeasureDrop(names, {}, {}, facts);
        if (!drop.measured) return NotMeasured("the facts drop: " + drop.problem);
        const DropResult plain = MeasureDrop(names, ExpectedText(names));
        if (!plain.measured) return NotMeasured("the plain drop: " + plain.problem);
        const Clock::time_point start = Clock::now();
        statusLoop();
        loopMs.push_back(Ms(Clock::now() - start));
        plainMs.push_back(plain.readyMs);
        runs.drop.push_back(drop.readyMs);
        runs.floor.push_back(plain.readyMs + loopMs.back());
    }
    const double drop = Median(runs.drop), floor = Median(runs.floor);
    std::printf("%zu names, %%[size] %%[modified] %%f: %.0f ms; %%f: %.0f ms plus a status loop: %.0f ms; ratio %.2f\n",
                n, drop, Median(plainMs), Median(loopMs), drop / floor);
    PrintRuns(runs);
    // Wine's edit control takes a text at a pace set by its length, and these lines are longer
    // than the names alone: the bare edit given each text shows what the box itself costs.
    const FloorResult factsEdit = EditFloor(factsText), plainEdit = EditFloor(ExpectedText(names));
    if (!factsEdit.measured || !plainEdit.measured) return NotMeasured("the bare edit could not be timed");
    const double fairFloor = factsEdit.plain.wallMs + Median(loopMs);
    std::printf(
        "the bare edit given the facts' text: %.0f ms, the names' text: %.0f ms; the drop against the first "
        "plus the status loop: %.2f\n",
        factsEdit.plain.wallMs, plainEdit.plain.wallMs, drop / fairFloor);
    Figure("facts_edit_ms", factsEdit.plain.wallMs);
    Figure("plain_edit_ms", plainEdit.plain.wallMs);
    Figure("same_text_ratio", drop / fairFloor);
    Figure("facts_ms", drop);
    Figure("plain_ms", Median(plainMs));
    Figure("loop_ms", Median(loopMs));
    Figure("ratio", drop / floor);
    return Finish(true);
}

int Digest(const std::string& kind, const std::string& file, int reps) {
    const wchar_t* algorithm = kind == "md5" ? BCRYPT_MD5_ALGORITHM : BCRYPT_SHA256_ALGORITHM;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(file).c_str(), GetFileExInfoStandard, &data)) return NotMeasured("no " + file);
    const double bytes =
        static_cast<double>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    Runs runs;
    for (int rep = 0; rep < reps; ++rep) {
        const Clock::time_point start = Clock::now();
        const std::string hex = BareDigest(file, algorithm);
        runs.floor.push_back(Ms(Clock::now() - start));
        if (hex.empty()) return NotMeasured("the bare digest failed");
        DropSetup setup;
        setup.format = "%[" + kind + "]\\r\\n";
        const DropResult drop = MeasureDrop({file}, hex + "\r\n", {}, setup);
        if (!drop.measured) return NotMeasured(drop.problem);
        runs.drop.push_back(drop.readyMs);
    }
    const double drop = Median(runs.drop), floor = Median(runs.floor);
    std::printf(
        "%%[%s] of %.0f MiB: the drop %.0f ms (%.1f MB/s), the bare CNG calls %.0f ms (%.1f MB/s): %.2f of "
        "their speed\n",
        kind.c_str(), bytes / 1048576, drop, bytes / drop / 1000, floor, bytes / floor / 1000, floor / drop);
    PrintRuns(runs);
    Figure("drop_ms", drop);
    Figure("cng_ms", floor);
    Figure("drop_mbps", bytes / drop / 1000);
    Figure("cng_mbps", bytes / floor / 1000);
    Figure("of_cng", floor / drop);
    return Finish(true);
}

int Digests(const std::string& tree, size_t n, int reps) {
    const std::vector<std::string> names = TreeNames(tree, n);
    Runs runs;
    std::string expected;
    for (int rep = 0; rep < reps; ++rep) {
        const Clock::time_point start = Clock::now();
        std::string text;
        for (const std::string& name : names) text += BareDigest(name, BCRYPT_SHA256_ALGORITHM) + " " + name + "\r\n";
        runs.floor.push_back(Ms(Clock::now() - start));
        if (!expected.empty() && text != expected) return NotMeasured("the bare digests differ between runs");
        expected = text;
        DropSetup setup;
        setup.format = "%[sha256] %f\\r\\n";
        const DropResult drop = MeasureDrop(names, expected, {}, setup);
        if (!drop.measured) return NotMeasured(drop.problem);
        runs.drop.push_back(drop.readyMs);
    }
    const double drop = Median(runs.drop), floor = Median(runs.floor);
    std::printf(
        "%zu files, %%[sha256] %%f: the drop %.0f ms, the bare CNG calls one file after another %.0f ms: %.2f "
        "times their speed\n",
        n, drop, floor, floor / drop);
    PrintRuns(runs);
    Figure("drop_ms", drop);
    Figure("cng_ms", floor);
    Figure("times_cng", floor / drop);
    return Finish(true);
}

int FolderSize(const std::string& folder, int reps) {
    const std::wstring wide = Wide(folder);
    BareFolderSize(wide);  // the cache warm
    Runs runs;
    unsigned long long total = 0;
    for (int rep = 0; rep < reps; ++rep) {
        const Clock::time_point start = Clock::now();
        total = BareFolderSize(wide);
        runs.floor.push_back(Ms(Clock::now() - start));
        DropSetup setup;
        setup.format = "%[size]\\r\\n";
        const DropResult drop = MeasureDrop({folder}, std::to_string(total) + "\r\n", {}, setup);
        if (!drop.measured) return NotMeasured(drop.problem);
        runs.drop.push_back(drop.readyMs);
    }
    const double drop = Median(runs.drop), floor = Median(runs.floor);
    std::printf("%%[size] of a folder of %llu bytes: the drop %.0f ms, a bare walk %.0f ms: ratio %.2f\n", total, drop,
                floor, drop / floor);
    PrintRuns(runs);
    Figure("drop_ms", drop);
    Figure("walk_ms", floor);
    Figure("ratio", drop / floor);
    return Finish(true);
}

int Answer(const std::string& file) {
    DropSetup setup;
    setup.format = "%[sha256]\\r\\n";
    setup.probe = true;
    // One line of 64 hexadecimal digits.
    setup.check = [](e2e::TarnixProcess& tarnix) -> std::string {
        const std::string text = BoxText(tarnix);
        const bool hex =
            text.size() == 66 && text.compare(64, 2, "\r\n") == 0 && text.find_first_not_of("0123456789abcdef") == 64;
        return hex ? std::string() : "the box reads " + text;
    };
    const DropResult drop = MeasureDrop({file}, {}, {}, setup);
    if (!drop.measured) return NotMeasured(drop.problem);
    std::printf(
        "%%[sha256] of %s: %.0f ms; the window answered %u questions, the longest wait %.1f ms; peak working "
        "set %.1f MB (%.1f MB before the drop)\n",
        file.c_str(), drop.readyMs, drop.questions, drop.longestUnansweredMs, drop.after.peakWorkingSetMb,
        drop.before.peakWorkingSetMb);
    Figure("drop_ms", drop.readyMs);
    Figure("longest_ms", drop.longestUnansweredMs);
    Figure("questions", drop.questions);
    Figure("peak_mb", drop.after.peakWorkingSetMb);
    Figure("start_mb", drop.before.peakWorkingSetMb);
    return Finish(true);
}

int Listed(const std::string& tree, size_t n) {
    const std::vector<std::string> names = TreeNames(tree, n);
    const std::string expected = ExpectedText(names);
    DropSetup setup;
    setup.listFolderFiles = true;
    setup.probe = true;
    // The count after the listed names: one more name with "%c\r\n" shows it.
    setup.check = [&](e2e::TarnixProcess& tarnix) -> std::string {
        if (!tarnix.SetText(IDC_FORMAT, "%c\\r\\n") ||
            !e2e::DeliverDrop(tarnix.Process(), tarnix.MainWindow(), e2e::MakeDropBlock({names.front()}),
                              kDropTimeoutMs))
            return "the drop after could not be made";
        const std::string after = expected + std::to_string(n + 1) + "\r\n";
        return BoxText(tarnix) == after ? std::string() : "the count after the drop is wrong";
    };
    const DropResult drop = MeasureDrop({tree}, expected, {}, setup);
    if (!drop.measured) return NotMeasured(drop.problem);
    // The floor: the same text given to the bare edit.
    const FloorResult floor = EditFloor(expected);
    if (!floor.measured) return NotMeasured("the bare edit could not be timed");
    const double output = expected.size() / 1048576.0;
    std::printf(
        "%zu listed names: %.0f ms, the bare edit given the same text %.0f ms (ratio %.2f); the window's "
        "longest wait for an answer %.0f ms (%u questions); box, clipboard and count checked\n",
        n, drop.readyMs, floor.plain.wallMs, drop.readyMs / floor.plain.wallMs, drop.longestUnansweredMs,
        drop.questions);
    std::printf(
        "  peak working set %.1f MB (%.1f before the drop), the bare edit's %.1f MB; output %.1f MB: peak %.2f "
        "outputs, above the bare edit's %.2f outputs\n",
        drop.after.peakWorkingSetMb, drop.before.peakWorkingSetMb, floor.peakWorkingSetMb, output,
        drop.after.peakWorkingSetMb / output, (drop.after.peakWorkingSetMb - floor.peakWorkingSetMb) / output);
    Figure("drop_ms", drop.readyMs);
    Figure("edit_ms", floor.plain.wallMs);
    Figure("longest_ms", drop.longestUnansweredMs);
    Figure("peak_mb", drop.after.peakWorkingSetMb);
    Figure("start_mb", drop.before.peakWorkingSetMb);
    Figure("edit_peak_mb", floor.peakWorkingSetMb);
    Figure("output_mb", output);
    Figure("over_edit_outputs", (drop.after.peakWorkingSetMb - floor.peakWorkingSetMb) / output);
    return Finish(true);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: long_drop_bench --tarnix=PATH facts TREE N REPS | digest md5|sha256 FILE REPS |\n"
                 "       digests TREE N REPS | foldersize DIR REPS | answer FILE | listed TREE N\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    e2e::ParseOptions(&argc, argv);
    if (e2e::TarnixExe().empty() || argc < 2) return Usage();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args[0].rfind("--floor-text=", 0) == 0) {
        std::ifstream file(args[0].substr(13), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return RunFloor(text, {}, 1);
    }
    const auto count = [&](size_t i) { return i < args.size() ? std::strtoull(args[i].c_str(), nullptr, 10) : 0; };
    const int reps = std::max(1, static_cast<int>(count(args.size() - 1)));
    if (args[0] == "facts" && args.size() == 4) return Facts(args[1], count(2), reps);
    if (args[0] == "digest" && args.size() == 4) return Digest(args[1], args[2], reps);
    if (args[0] == "digests" && args.size() == 4) return Digests(args[1], count(2), reps);
    if (args[0] == "foldersize" && args.size() == 3) return FolderSize(args[1], reps);
    if (args[0] == "answer" && args.size() == 2) return Answer(args[1]);
    if (args[0] == "listed" && args.size() == 3) return Listed(args[1], count(2));
    return Usage();
}
