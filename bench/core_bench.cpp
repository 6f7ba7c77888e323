// How fast a drop turns names into output: one drop of 100,000 or 1,000,000
// generated Windows names, for the default template, for one that uses every
// part, for the whole name quoted for the shell, for a file's facts (made up
// here: reading them is the platform's part) and for the folder parts, next to
// a memcpy of the same output bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Rng.h"
#include "core/FolderParts.h"
#include "core/ListState.h"

namespace {

constexpr size_t kMostNames = 1'000'000;

const char* const kRoots[] = {"C:\\", "D:\\", "E:\\", "\\\\fileserver\\projects\\", "\\\\nas01\\home$\\"};
const char* const kWords[] = {"Users",  "alice", "Documents", "Projects", "src",      "build",         "Release",
                              "photos", "2023",  "Backup",    "archive",  "My Music", "Program Files", "node_modules",
                              "lib",    "v1.2",  "old.stuff", "reports",  "Q3",       "assets",        "Temp",
                              "x64"};
const char* const kExts[] = {".txt", ".jpg", ".cpp", ".h", ".docx", ".pdf", ".tar.gz", ".png", ".mp3", ".dll"};
// Words in UTF-8 of two, three and four bytes a character: Greek, Cyrillic,
// Japanese (表 and ソ, whose code page 932 forms end in 0x5C), an emoji.
const char* const kUtf8Words[] = {"\u03a6\u03c9\u03c4\u03bf",
                                  "\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b",
                                  "\u8868",
                                  "\u30bd",
                                  "\u65e5\u672c",
                                  "\U0001F4F7"};

std::string MakeBaseName(Rng& rng) {
    std::string base = rng.Pick(kWords);
    if (rng.Below(4) == 0) base += "_" + std::to_string(rng.Below(1000));
    if (rng.Below(6) == 0) base += ".backup";
    if (rng.Below(8) != 0) base += rng.Pick(kExts);
    return base;
}

// A drive or share, one to six directories and a base name; 30 to 120
// bytes. One name in twenty gets a word beyond ASCII when asked for.
std::string MakeName(Rng& rng, bool withUtf8) {
    for (;;) {
        std::string name = rng.Pick(kRoots);
        for (size_t dirs = 1 + rng.Below(6); dirs > 0; --dirs) name += std::string(rng.Pick(kWords)) + "\\";
        if (withUtf8 && rng.Below(20) == 0) name += std::string(rng.Pick(kUtf8Words)) + "\\";
        name += MakeBaseName(rng);
        if (name.size() >= 30 && name.size() <= 120) return name;
    }
}

// All names in one buffer, so the names themselves cost no allocations.
struct NameSet {
    std::string bytes;
    std::vector<std::string_view> names;
};

NameSet MakeNames(bool withUtf8) {
    Rng rng(withUtf8 ? 65001 : 1252);
    std::vector<size_t> ends;
    NameSet set;
    for (size_t i = 0; i < kMostNames; ++i) {
        set.bytes += MakeName(rng, withUtf8);
        ends.push_back(set.bytes.size());
    }
    size_t start = 0;
    for (size_t end : ends) {
        set.names.emplace_back(set.bytes.data() + start, end - start);
        start = end;
    }
    return set;
}

const NameSet& Names(bool withUtf8) {
    static const NameSet plain = MakeNames(false);
    static const NameSet utf8 = MakeNames(true);
    return withUtf8 ? utf8 : plain;
}

struct Case {
    const char* format;
    bool utf8;
};

// The facts of every file alike: a size and two times as the platform gives them.
FileFacts SomeFacts() {
    FileFacts facts;
    facts.size = 123'456'789;
    facts.modifiedLocal = {2026, 12, 13, 10, 43, 14, 347, 60, false};
    facts.modifiedUtc = {2026, 12, 13, 9, 43, 14, 347, 0, true};
    facts.createdLocal = facts.modifiedLocal;
    facts.createdUtc = facts.modifiedUtc;
    return facts;
}

// As the program will: the facts only when the template asks, and the common
// folder, found from all the names, only when it shows r.
void DropAll(ListState& list, const Case& c, size_t count) {
    static const FileFacts facts = SomeFacts();
    const NameSet& set = Names(c.utf8);
    ListState::Drop drop(list);
    const FileFacts* given = drop.Needs().AnyStatus() ? &facts : nullptr;
    if (drop.Needs().relative) {
        CommonFolderFinder finder(list.m_nameRules);
        for (size_t i = 0; i < count; ++i) finder.Add(set.names[i]);
        drop.SetCommonFolder(finder.Folder());
    }
    for (size_t i = 0; i < count; ++i) drop.AddFile(set.names[i], given);
}

// Cleared, not rebuilt, between drops, as Clear does in the program: the
// output keeps its capacity. The warm-up drop outside the timing gives it
// that capacity, so the figures are of the drop and not of the first touch of
// fresh pages.
void BM_Drop(benchmark::State& state, Case c) {
    const size_t count = static_cast<size_t>(state.range(0));
    ListState list;
    list.m_strFormat = c.format;
    DropAll(list, c, count);
    int64_t outputBytes = 0;
    for (auto _ : state) {
        list.Clear();
        DropAll(list, c, count);
        benchmark::DoNotOptimize(list.m_strOutput.data());
        outputBytes += static_cast<int64_t>(list.m_strOutput.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(outputBytes);
}

// The floor: copying the output of the same drop, which no expansion can beat.
void BM_Memcpy(benchmark::State& state, Case c) {
    ListState list;
    list.m_strFormat = c.format;
    DropAll(list, c, static_cast<size_t>(state.range(0)));
    const std::string& source = list.m_strOutput;
    std::string target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

void Register(const std::string& label, Case c) {
    for (auto* bench : {benchmark::RegisterBenchmark(("Drop/" + label).c_str(), BM_Drop, c),
                        benchmark::RegisterBenchmark(("Memcpy/" + label).c_str(), BM_Memcpy, c)})
        bench->Arg(100'000)->Arg(static_cast<int64_t>(kMostNames))->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register("full_name", {R"(%f\r\n)", false});
    Register("all_parts", {R"(%3c: %n%e\t%d%p)", false});
    Register("full_name/utf8", {R"(%f\r\n)", true});
    Register("all_parts/utf8", {R"(%3c: %n%e\t%d%p)", true});
    // The quoted forms: the whole name for the shell, and the safe picture snippet.
    Register("quoted_sh", {R"(%[sh:f]\r\n)", false});
    Register("quoted_url", {R"(<img src="%[url:ne]">\r\n)", false});
    // The facts' forms, and the folder parts with the common folder found first.
    Register("facts", {R"(%[size] %[modified] %f\r\n)", false});
    Register("folders", {R"(%[u]\t%[sh:r]\r\n)", false});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
