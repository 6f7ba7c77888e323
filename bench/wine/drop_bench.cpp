// How long a large drop takes the real program under Wine, next to the floor that Wine's own
// edit control sets: the time a bare multi-line edit takes to be given the same text. For each
// size, a fresh Tarnix gets a real drop (the block written into its memory, WM_DROPFILES sent)
// and is timed until its output box and the clipboard hold the text; then a child process of
// this program times SetWindowTextA of the same text on a bare edit: the plain edit with its
// default font (the floor), and the program's box alone, i.e. the edit of the common controls
// 6 that the program's manifest selects, with the font its dialog gives the box. Under Wine
// that font alone makes the edit markedly slower per line, so the second figure tells the
// program's own cost apart from the control's. Drops and floors alternate; each figure is the
// median of the runs. Beside the wall-clock times it gives the CPU time of the thread doing
// the work, which other load on a shared machine disturbs much less.
// The drops onto a list: a fresh Tarnix gets the list's names first (untimed), then a drop of
// 10 names is timed; its floor is the bare edit holding the list (given untimed, as is the
// list on the clipboard) while it appends the same 10 lines at its end (the selection put at
// the end, then replaced) and the whole output is put on the clipboard as the program must put
// it there (as Unicode text, and as text in the code page without look-alikes).
// It prints figures and never fails on timing; it fails only when it could not measure (the
// program did not start, or showed other text).
//
//   drop_bench.exe --tarnix=PATH [--sizes=1000,10000,100000] [--onto=10000,100000] [--reps=3]
//   drop_bench.exe --tarnix=PATH --floor=N [--onto=LIST] [--reps=3]   (the child: its figures)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/Rng.h"
#include "Options.h"
#include "WineBench.h"

using namespace winbench;

namespace {

constexpr double kMaxRatio = 1.2;
constexpr double kMaxOntoRatio = 1.5;
constexpr size_t kOntoNames = 10;
constexpr double kMaxPerLineGrowth = 1.5;

const char* const kRoots[] = {"C:\\Data\\", "D:\\Work\\Clients\\", "C:\\Users\\alice\\Documents\\",
                              "E:\\Archive\\Scans\\"};
const char* const kDirs[] = {"Projects", "Reports", "Photos", "SourceCode",
                             "Backups",  "Assets",  "Builds", "MusicLibrary"};
const char* const kSubs[] = {"sub", "old", "2023", "Q3_final", "release", "drafts", "source", "x64"};
const char* const kStems[] = {"file", "report", "image", "module", "notes", "track", "invoice"};
const char* const kTails[] = {"", "_v2", "_final", " (copy)", "_backup", "_2023-10-05", "_draft_rev3"};
const char* const kExts[] = {".txt", ".jpg", ".cpp", ".h", ".docx", ".pdf", ".png", ".mp3"};

// n varied Windows names of about 70 bytes, e.g. C:\Data\Reports_55\x64\2023\file_000000_v2.cpp,
// numbered from `first`.
std::vector<std::string> MakeNames(size_t n, size_t first = 0) {
    Rng rng(n + first);
    std::vector<std::string> names;
    names.reserve(n);
    char number[32];
    for (size_t i = 0; i < n; ++i) {
        std::string name = rng.Pick(kRoots);
        std::snprintf(number, sizeof number, "_%02u\\", static_cast<unsigned>(rng.Below(100)));
        name += rng.Pick(kDirs);
        name += number;
        for (size_t depth = 2 + rng.Below(3); depth > 0; --depth) {
            name += rng.Pick(kSubs);
            name += '\\';
        }
        name += rng.Pick(kStems);
        std::snprintf(number, sizeof number, "_%06u", static_cast<unsigned>(first + i));
        name += number;
        name += rng.Pick(kTails);
        name += rng.Pick(kExts);
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<size_t> ParseSizes(const char* list) {
    std::vector<size_t> sizes;
    for (const char* p = list; *p;) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(p, &end, 10);
        if (end == p) break;
        if (n > 0) sizes.push_back(static_cast<size_t>(n));
        p = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

}  // namespace

// One row of the table: a drop of `names` names into an empty box, or onto a list of `onto`.
struct Row {
    size_t names;
    size_t onto;
};

int main(int argc, char** argv) {
    e2e::ParseOptions(&argc, argv);
    std::vector<size_t> sizes = {1000, 10000, 100000};
    std::vector<size_t> lists = {10000, 100000};
    int reps = 3;
    size_t floorOnly = 0, floorOnto = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sizes=", 8) == 0)
            sizes = ParseSizes(argv[i] + 8);
        else if (std::strncmp(argv[i], "--onto=", 7) == 0)
            lists = ParseSizes(argv[i] + 7);
        else if (std::strncmp(argv[i], "--reps=", 7) == 0)
            reps = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--floor=", 8) == 0)
            floorOnly = static_cast<size_t>(std::strtoull(argv[i] + 8, nullptr, 10));
    }
    if (floorOnly > 0) {
        floorOnto = lists.size() == 1 ? lists.front() : 0;
        return RunFloor(ExpectedText(MakeNames(floorOnly, floorOnto)),
                        floorOnto > 0 ? ExpectedText(MakeNames(floorOnto)) : std::string(), reps);
    }
    std::vector<Row> rows;
    for (size_t n : sizes) rows.push_back({n, 0});
    for (size_t list : lists) rows.push_back({kOntoNames, list});
    if (e2e::TarnixExe().empty() || rows.empty()) {
        std::fprintf(stderr, "usage: drop_bench --tarnix=PROGRAM [--sizes=N,N,...] [--onto=N,N,...] [--reps=R]\n");
        return 2;
    }

    std::printf(
        "Drop of N names on %s into an empty box, against SetWindowTextA of the same text on a bare "
        "edit, with its default font (floor), and the program's box alone (its common controls 6 edit "
        "and its dialog's font); and of %zu names onto a list of ONTO lines, against the same edits "
        "holding the list, appending the same lines, and the whole output put on the clipboard; "
        "medians of %d runs.\n",
        e2e::TarnixExe().c_str(), kOntoNames, reps);
    std::printf("%8s %8s %9s %9s %6s %8s %8s %9s %6s %8s %8s %8s\n", "N", "ONTO", "drop", "floor", "ratio", "drop",
                "floor", "box", "ratio", "peak WS", "start WS", "floor WS");
    std::printf("%8s %8s %9s %9s %6s %8s %8s %9s %6s %8s %8s %8s\n", "", "", "ms", "ms", "", "us/line", "us/line",
                "alone ms", "/box", "MB", "MB", "MB");
    std::fflush(stdout);

    bool allMeasured = true, allWithin = true, allWithinBox = true;
    double firstPerLine = 0, lastPerLine = 0;
    size_t firstSize = 0, lastSize = 0;
    std::string cpuTable, notes;
    for (const Row& row : rows) {
        const size_t n = row.names;
        const std::vector<std::string> list = row.onto > 0 ? MakeNames(row.onto) : std::vector<std::string>();
        const std::vector<std::string> names = MakeNames(n, row.onto);
        const std::string expected = ExpectedText(list) + ExpectedText(names);
        const double maxRatio = row.onto > 0 ? kMaxOntoRatio : kMaxRatio;
        // Drops and floors alternate, so that a change in the machine's load (it is shared)
        // falls on both alike.
        std::vector<DropResult> drops;
        std::vector<double> dropMs, dropCpu, floorMs, floorCpu, boxMs, boxCpu;
        double floorPeakMb = 0;
        std::string problem;
        for (int rep = 0; rep < reps && problem.empty(); ++rep) {
            drops.push_back(MeasureDrop(names, expected, list));
            const FloorResult floor =
                MeasureFloor("--floor=" + std::to_string(n) + " --onto=" + std::to_string(row.onto) + " --reps=1");
            if (!drops.back().measured)
                problem = drops.back().problem;
            else if (!floor.measured)
                problem = "the bare edit could not be timed";
            dropMs.push_back(drops.back().readyMs);
            dropCpu.push_back(drops.back().cpuMs);
            floorMs.push_back(floor.plain.wallMs);
            floorCpu.push_back(floor.plain.cpuMs);
            boxMs.push_back(floor.box.wallMs);
            boxCpu.push_back(floor.box.cpuMs);
            floorPeakMb = std::max(floorPeakMb, floor.peakWorkingSetMb);
        }
        if (!problem.empty()) {
            allMeasured = false;
            std::printf("%8zu %8zu  not measured: %s\n", n, row.onto, problem.c_str());
            std::fflush(stdout);
            continue;
        }
        const double drop = Median(dropMs), floor = Median(floorMs), box = Median(boxMs);
        const DropResult& typical =
            *std::find_if(drops.begin(), drops.end(), [drop](const DropResult& d) { return d.readyMs == drop; });
        double peakMb = 0, startMb = 0;
        for (const DropResult& d : drops) {
            peakMb = std::max(peakMb, d.after.peakWorkingSetMb);
            startMb = std::max(startMb, d.before.peakWorkingSetMb);
        }
        const double ratio = drop / floor;
        const double boxRatio = box > 0 ? drop / box : -1;
        const double perLine = drop * 1000.0 / n;
        if (row.onto == 0) {
            if (firstSize == 0) firstPerLine = perLine, firstSize = n;
            lastPerLine = perLine, lastSize = n;
        }
        allWithin = allWithin && ratio <= maxRatio;
        allWithinBox = allWithinBox && boxRatio > 0 && boxRatio <= maxRatio;
        std::printf("%8zu %8zu %9.1f %9.1f %6.2f %8.1f %8.1f %9.1f %6.2f %8.1f %8.1f %8.1f\n", n, row.onto, drop, floor,
                    ratio, perLine, floor * 1000.0 / n, box, boxRatio, peakMb, startMb, floorPeakMb);
        std::fflush(stdout);

        const double cpu = Median(dropCpu), cpuFloor = Median(floorCpu), cpuBox = Median(boxCpu);
        char line[256];
        std::snprintf(line, sizeof line, "%8zu %8zu %9.0f %9.0f %6.2f %8.1f %8.1f %9.0f %6.2f\n", n, row.onto, cpu,
                      cpuFloor, cpu > 0 && cpuFloor > 0 ? cpu / cpuFloor : -1.0, cpu * 1000.0 / n,
                      cpuFloor * 1000.0 / n, cpuBox, cpu > 0 && cpuBox > 0 ? cpu / cpuBox : -1.0);
        cpuTable += line;
        std::string runs;
        for (size_t k = 0; k < dropMs.size(); ++k) {
            std::snprintf(line, sizeof line, "%s%.0f/%.0f/%.0f", k ? ", " : "", dropMs[k], floorMs[k], boxMs[k]);
            runs += line;
        }
        char note[512];
        std::snprintf(note, sizeof note,
                      "  N=%zu ONTO=%zu: %.2f MB of text (%.1f bytes a name); runs drop/floor/box ms: %s; in the "
                      "median drop the handler returned after %.1f ms and reading both texts back took %.1f ms; "
                      "pagefile %.1f MB\n",
                      n, row.onto, expected.size() / 1048576.0,
                      static_cast<double>(expected.size()) / (n + row.onto) - 2, runs.c_str(), typical.handlerMs,
                      typical.verifyMs, typical.after.peakPagefileMb);
        notes += note;
    }
    std::printf(
        "CPU time of the thread that does the work (the program's window thread in its drop handler; "
        "the bare edit's thread in SetWindowTextA, or in its append and the clipboard), ms, medians; "
        "-1: not readable:\n");
    std::printf("%8s %8s %9s %9s %6s %8s %8s %9s %6s\n", "N", "ONTO", "drop", "floor", "ratio", "drop", "floor", "box",
                "ratio");
    std::printf("%8s %8s %9s %9s %6s %8s %8s %9s %6s\n", "", "", "cpu ms", "cpu ms", "", "us/line", "us/line",
                "alone ms", "/box");
    std::printf("%s%s", cpuTable.c_str(), notes.c_str());
    if (!allMeasured) {
        std::printf("Not every row could be measured.\n");
        return 1;
    }
    const bool linear = firstSize == lastSize || lastPerLine <= kMaxPerLineGrowth * firstPerLine;
    std::printf(
        "Ratio drop/floor <= %.1f into an empty box and <= %.1f onto a list: %s (against the program's "
        "box alone: %s). Linear growth (us per line at %zu within %.1fx of %zu's: %.1f vs %.1f): %s.\n",
        kMaxRatio, kMaxOntoRatio, allWithin ? "yes" : "NO", allWithinBox ? "yes" : "NO", lastSize, kMaxPerLineGrowth,
        firstSize, lastPerLine, firstPerLine, linear ? "yes" : "NO");
    return 0;
}
