// How fast a dropped folder is listed and sorted, natively: a tree of 100,000
// files in 1,000 folders (one folder in twenty holding a name beyond ASCII),
// made once in a temporary folder (or TARNIX_BENCH_TREE, made there if
// missing). In the same run, warm: `find DIR -type f` on the tree; the walk
// (every folder in natural order); the walk plus the drop's own sort of its
// names; the walk plus a sort of all its names as whole paths; that sort
// alone on the same names shuffled; ranking 100,000 distinct names, all
// ASCII, one in twenty beyond, all beyond. Then the
// ratios, and the memory of 1,000,000 listed names and of their sorts.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/PathOrder.h"
#include "framework/FolderWalk.h"
#include "framework/NaturalOrder.h"

extern char** environ;

// The heap in use and its peak, for the memory figures.
static std::atomic<size_t> g_inUse{0}, g_peak{0};

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const size_t now = g_inUse += malloc_usable_size(p);
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_inUse -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;

const char* const kFileNames[] = {"IMG_%d.JPG", "Scan %d page 2.pdf", "notes v%d.txt", "track %d.mp3",
                                  "report-%d (final).docx"};

// 10 years of 100 albums, 100 files each.
void MakeTree(const fs::path& root) {
    for (int year = 0; year < 10; ++year) {
        for (int album = 0; album < 100; ++album) {
            const fs::path folder =
                root / ("Year " + std::to_string(2001 + year)) / ("Album " + std::to_string(album + 1));
            fs::create_directories(folder);
            for (int file = 0; file < 100; ++file) {
                char name[64];
                std::snprintf(name, sizeof name, kFileNames[(album + file) % 5], (file * 37 + album) % 1000);
                std::string n = name;
                if (file == 0 && album % 20 == 0) n = "Caf\xc3\xa9 " + n;
                std::ofstream(folder / (std::to_string(file) + " " + n));
            }
        }
    }
}

std::string g_tree;

bool RunFind() {
    const char* argv[] = {"find", g_tree.c_str(), "-type", "f", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Walk(NameList& names) {
    std::vector<WalkFailure> failures;
    std::atomic<bool> cancel{false};
    ListFilesBelow(g_tree, cancel, {}, names, failures);
}

void BM_Find(benchmark::State& state) {
    for (auto _ : state)
        if (!RunFind()) state.SkipWithError("find failed");
}

void BM_Walk(benchmark::State& state) {
    for (auto _ : state) {
        NameList names;
        Walk(names);
        benchmark::DoNotOptimize(names.Size());
    }
}

// The drop of one folder, sorted: the dropped name sorted, its files kept in the walk's order.
void BM_WalkAndDropSort(benchmark::State& state) {
    for (auto _ : state) {
        NameList dropped, names;
        dropped.Add(g_tree);
        Walk(names);
        std::vector<uint32_t> order;
        SortDrop(dropped, {names.Size()}, names, NameRules::Posix, RankNamesNaturally, order);
        benchmark::DoNotOptimize(order.data());
    }
}

// The same names sorted whole, as a drop where a dropped name lies inside a dropped folder is.
void BM_WalkAndWholeSort(benchmark::State& state) {
    for (auto _ : state) {
        NameList names;
        Walk(names);
        std::vector<uint32_t> order;
        SortPaths(names, NameRules::Posix, RankNamesNaturally, order);
        benchmark::DoNotOptimize(order.data());
    }
}

NameList Shuffled(const NameList& names) {
    std::vector<uint32_t> order(names.Size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(19));
    NameList shuffled;
    for (uint32_t i : order) shuffled.Add(names[i]);
    return shuffled;
}

void BM_SortPaths100k(benchmark::State& state) {
    NameList names;
    Walk(names);
    const NameList shuffled = Shuffled(names);
    for (auto _ : state) {
        std::vector<uint32_t> order;
        SortPaths(shuffled, NameRules::Posix, RankNamesNaturally, order);
        benchmark::DoNotOptimize(order.data());
    }
}

// 100,000 distinct names, one in range(0) of them beyond ASCII (none for 0).
void BM_RankNames100k(benchmark::State& state) {
    const int64_t share = state.range(0);
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i)
        names.push_back((share != 0 && i % share == 0 ? "Caf\xc3\xa9 " : "Cafe ") + std::to_string(i * 7919 % 100000) +
                        " v" + std::to_string(i % 13) + ".txt");
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<uint32_t> ranks(names.size());
    for (auto _ : state) RankNamesNaturally(views.data(), views.size(), ranks.data());
}

// Captures each benchmark's median real time for the ratios.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Ms(const std::string& name) const {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_ms;
};

// 1,000,000 listed names as a walk of 10,000 folders lists them: their bytes,
// the list's memory, and the peak heap above the list while each sort runs.
void MemoryFigures() {
    NameList names;
    size_t bytes = 0;
    for (int folder = 0; folder < 10000; ++folder)
        for (int file = 0; file < 100; ++file) {
            const std::string name = "/home/user/Pictures/Year " + std::to_string(2001 + folder / 1000) + "/Album " +
                                     std::to_string(folder % 1000) + "/IMG_" + std::to_string(file * 37 % 1000) +
                                     ".JPG";
            bytes += name.size();
            names.Add(name);
        }
    std::printf("\n1,000,000 listed names: %.1f MB of names, the list holds %.1f MB\n", bytes / 1e6,
                names.MemoryBytes() / 1e6);
    const auto peakAbove = [&](auto&& sort) {
        const size_t before = g_inUse.load();
        g_peak = before;
        std::vector<uint32_t> order;
        sort(order);
        return (g_peak.load() - before) / 1e6;
    };
    NameList dropped;
    dropped.Add("/home/user/Pictures");
    const double drop = peakAbove([&](std::vector<uint32_t>& order) {
        SortDrop(dropped, {names.Size()}, names, NameRules::Posix, RankNamesNaturally, order);
    });
    const double whole =
        peakAbove([&](std::vector<uint32_t>& order) { SortPaths(names, NameRules::Posix, RankNamesNaturally, order); });
    const NameList shuffled = Shuffled(names);
    const double shuffledWhole = peakAbove(
        [&](std::vector<uint32_t>& order) { SortPaths(shuffled, NameRules::Posix, RankNamesNaturally, order); });
    std::printf(
        "peak heap above the list: drop's sort %.1f MB (%.2f of the names' bytes), whole sort %.1f MB (%.2f),"
        " whole sort of them shuffled %.1f MB (%.2f)\n",
        drop, drop * 1e6 / bytes, whole, whole * 1e6 / bytes, shuffledWhole, shuffledWhole * 1e6 / bytes);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* given = std::getenv("TARNIX_BENCH_TREE");
    const fs::path root =
        given ? fs::path(given) : fs::temp_directory_path() / ("tarnix-walk-bench-" + std::to_string(getpid()));
    if (!fs::exists(root / "Year 2001")) {
        std::printf("making the tree in %s\n", root.c_str());
        MakeTree(root);
    }
    g_tree = root.string();
    RunFind();  // a warm cache for the first of them

    const auto add = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    };
    add("find", BM_Find);
    add("walk", BM_Walk);
    add("walk+drop_sort", BM_WalkAndDropSort);
    add("walk+whole_sort", BM_WalkAndWholeSort);
    add("sort_paths_100k_shuffled", BM_SortPaths100k);
    add("rank_names_100k_one_in_n_beyond_ascii", BM_RankNames100k)->Arg(0)->Arg(20)->Arg(1);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const double find = collector.Ms("find"), walk = collector.Ms("walk");
    std::printf("\nwalk / find: %.2f (goal 1.2)\n", walk / find);
    std::printf("walk + drop's sort / walk: %.2f (goal 1.1)\n", collector.Ms("walk+drop_sort") / walk);
    std::printf("walk + whole sort / walk: %.2f\n", collector.Ms("walk+whole_sort") / walk);
    MemoryFigures();
    if (!given) fs::remove_all(root);
    benchmark::Shutdown();
    return 0;
}
