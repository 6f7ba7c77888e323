// How fast the Windows program lists and sorts a dropped folder, under Wine
// (scripts/bench-walk.sh makes the tree and runs this): the walk against the
// fairest floor Wine offers, the same system calls in the same process (a
// depth-first FindFirstFileExW listing, same flags, that keeps the names in
// UTF-16 and sorts nothing); the walk plus the drop's own sort of its names;
// the walk plus a sort of all of them as whole paths; that sort alone on the
// same names shuffled. Each figure is the median of RUNS runs, warm; the first four take
// turns, run by run, so that a drift of the machine or of the process's heap falls on all
// alike.
//   walk_bench_win32.exe FOLDER [RUNS]
#include "framework/win32/Win32.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/PathOrder.h"
#include "framework/FolderWalk.h"
#include "framework/NaturalOrder.h"
#include "framework/win32/Utf16.h"

namespace {

std::string g_tree;

double Now() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The median time of each of fns, run in turn `runs` times.
std::vector<double> MedianMs(int runs, const std::vector<std::function<void()>>& fns) {
    std::vector<std::vector<double>> ms(fns.size());
    for (int r = 0; r < runs; ++r) {
        for (size_t f = 0; f < fns.size(); ++f) {
            const double start = Now();
            fns[f]();
            ms[f].push_back(Now() - start);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& times : ms) {
        std::sort(times.begin(), times.end());
        medians.push_back(times[times.size() / 2]);
    }
    return medians;
}

// The floor: every file below folder, depth first, unsorted, in UTF-16.
void ListPlainly(const std::wstring& folder, std::vector<std::wstring>& files) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> folders;
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            folders.push_back(folder + L"\\" + name);
        else
            files.push_back(folder + L"\\" + name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    for (const std::wstring& sub : folders) ListPlainly(sub, files);
}

void Walk(NameList& names) {
    std::vector<WalkFailure> failures;
    std::atomic<bool> cancel{false};
    ListFilesBelow(g_tree, cancel, {}, names, failures);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: walk_bench_win32 FOLDER [RUNS]\n");
        return 2;
    }
    g_tree = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::wstring wide = Widen(g_tree);

    size_t plainCount = 0, walkCount = 0;
    {
        std::vector<std::wstring> files;
        ListPlainly(wide, files);  // a warm cache for all that follows
    }
    const std::vector<double> medians =
        MedianMs(runs, {[&] {
                            std::vector<std::wstring> files;
                            ListPlainly(wide, files);
                            plainCount = files.size();
                        },
                        [&] {
                            NameList names;
                            Walk(names);
                            walkCount = names.Size();
                        },
                        [&] {
                            NameList dropped, names;
                            dropped.Add(g_tree);
                            Walk(names);
                            std::vector<uint32_t> order;
                            SortDrop(dropped, {names.Size()}, names, NameRules::Windows, RankNamesNaturally, order);
                        },
                        [&] {
                            NameList names;
                            Walk(names);
                            std::vector<uint32_t> order;
                            SortPaths(names, NameRules::Windows, RankNamesNaturally, order);
                        }});
    const double plain = medians[0], walk = medians[1], dropSort = medians[2], wholeSort = medians[3];
    NameList names;
    Walk(names);
    std::vector<uint32_t> shuffle(names.Size());
    for (uint32_t i = 0; i < shuffle.size(); ++i) shuffle[i] = i;
    std::shuffle(shuffle.begin(), shuffle.end(), std::mt19937(19));
    NameList shuffled;
    for (uint32_t i : shuffle) shuffled.Add(names[i]);
    const double sortOnly = MedianMs(runs, {[&] {
                                         std::vector<uint32_t> order;
                                         SortPaths(shuffled, NameRules::Windows, RankNamesNaturally, order);
                                     }})
                                .front();

    std::printf("files: %u listed plainly, %u by the walk (medians of %d runs)\n", static_cast<unsigned>(plainCount),
                static_cast<unsigned>(walkCount), runs);
    std::printf("plain listing (the floor)      %9.1f ms\n", plain);
    std::printf("walk                           %9.1f ms   walk / floor: %.2f\n", walk, walk / plain);
    std::printf("walk + drop's sort             %9.1f ms   / walk: %.2f\n", dropSort, dropSort / walk);
    std::printf("walk + whole sort              %9.1f ms   / walk: %.2f\n", wholeSort, wholeSort / walk);
    std::printf("whole sort of them shuffled    %9.1f ms\n", sortOnly);
    return 0;
}
