// A drop's long work, in the order each step needs the last: the walk gives
// the names, the sort their order, the order the common folder's spelling,
// and the facts are read in that order so that the progress window follows
// the list. Names stay in NameLists and facts in one array per fact asked,
// so a drop of millions costs little more than its names.
#include "actions/DropWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "core/FactText.h"
#include "core/FolderParts.h"
#include "core/PathOrder.h"
#include "framework/FileDigest.h"
#include "framework/FileStatus.h"
#include "framework/NaturalOrder.h"

namespace {

// The length of each kind's digest in hex, as DigestFile writes it.
constexpr size_t kHexLength[kDigestKinds] = {32, 40, 64, 128, 8};

// Status-only work moves too fast for every name to be shown: one in this many is.
constexpr size_t kNameEvery = 256;

// Calls fn(position) for every position below count, on the calling thread and
// one more for each further core, each taking the next position not yet taken.
// Stops taking positions once progress is cancelled. An exception thrown by fn
// stops them all and is thrown again here.
template <class Fn>
void ForEachPositionOnAllCores(size_t count, const CLongWork& progress, Fn&& fn) {
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto take = [&] {
        try {
            while (!stop.load(std::memory_order_relaxed) && !progress.IsCancelled()) {
                const size_t position = next.fetch_add(1, std::memory_order_relaxed);
                if (position >= count) return;
                fn(position);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            stop = true;
        }
    };
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    try {
        for (size_t i = 1; i < std::min(cores, count); ++i) helpers.emplace_back(take);
    } catch (const std::exception&) {
        // No more threads to be had: the ones started do the work.
    }
    take();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

// Gives a container's memory back (clear() would keep it).
template <class T>
void Free(T& container) {
    container = T();
}

// 1234567 as "1,234,567": a count the eye takes in at once.
std::string GroupedDigits(uint64_t count) {
    std::string digits = std::to_string(count);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

bool NeedsDropWork(const FactsNeeded& needs, const DropOptions& options) {
    return needs.AnyStatus() || options.sortByName || options.listFolderFiles;
}

DropWork::DropWork(NameList dropped, const FactsNeeded& needs, NameRules rules, DropOptions options)
    : m_needs(needs),
      m_rules(rules),
      m_sortByName(options.sortByName),
      m_listFolderFiles(options.listFolderFiles),
      m_dropped(std::move(dropped)) {}

std::string_view DropWork::NameAt(size_t position) const {
    return Names()[m_order.empty() ? position : m_order[position]];
}

bool DropWork::Run(CLongWork& progress) {
    if (m_listFolderFiles) {
        ListFolders(progress);
        if (progress.IsCancelled()) return false;
    }
    if (m_sortByName && !Sort(progress)) return false;
    if (m_listFolderFiles) {
        // The listed names are all that is needed from here on.
        Free(m_dropped);
        Free(m_ends);
    }
    if (m_needs.relative && !FindCommonFolder(progress)) return false;
    return GatherFacts(progress) && !progress.IsCancelled();
}

void DropWork::ListFolders(CLongWork& progress) {
    m_ends.reserve(m_dropped.Size());
    const auto found = [&progress](uint64_t folders, uint64_t files) { progress.AddFound(folders, files); };
    for (const std::string_view name : m_dropped) {
        progress.SetCurrentName(name);
        if (!ListFilesBelow(std::string(name), progress.CancelFlag(), found, m_listed, m_unreadFolders)) return;
        m_ends.push_back(m_listed.Size());
    }
}

bool DropWork::Sort(CLongWork& progress) {
    const std::atomic<bool>* cancel = &progress.CancelFlag();
    return m_listFolderFiles ? SortDrop(m_dropped, m_ends, m_listed, m_rules, RankNamesNaturally, m_order, cancel)
                             : SortPaths(m_dropped, m_rules, RankNamesNaturally, m_order, cancel);
}

// Over the final order, so that the folder is spelled as in the first name listed.
bool DropWork::FindCommonFolder(const CLongWork& progress) {
    CommonFolderFinder finder(m_rules);
    for (size_t position = 0; position < Count(); ++position) {
        // Millions of names take a while: a look at the flag now and then.
        if (position % 65536 == 0 && progress.IsCancelled()) return false;
        finder.Add(NameAt(position));
    }
    m_commonFolder = finder.Folder();
    return true;
}

// Statuses first, on all cores; where digests are asked, then the contents,
// on all cores, once the statuses have given the bytes to read in all.
bool DropWork::GatherFacts(CLongWork& progress) {
    if (!m_needs.AnyStatus()) return true;
    const size_t count = Count();
    if (m_needs.size) m_sizes.resize(count);
    if (m_needs.modified) {
        m_modifiedLocal.resize(count);
        m_modifiedUtc.resize(count);
    }
    if (m_needs.created) {
        m_createdLocal.resize(count);
        m_createdUtc.resize(count);
    }
    const bool digests = m_needs.digests != 0;
    for (size_t kind = 0; kind < kDigestKinds; ++kind)
        if (m_needs.Digest(static_cast<DigestKind>(kind))) m_digests[kind].resize(count * kHexLength[kind]);
    if (digests) {
        m_bytesToRead.resize(count);
        m_failed.resize(count);
    }
    progress.AddTotal(count, 0);
    ForEachPositionOnAllCores(count, progress, [&](size_t position) { ReadStatus(position, progress, digests); });
    if (digests && !progress.IsCancelled())
        ForEachPositionOnAllCores(count, progress, [&](size_t position) { ReadDigests(position, progress); });
    Free(m_bytesToRead);
    Free(m_failed);
    std::sort(m_failures.begin(), m_failures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return !progress.IsCancelled();
}

void DropWork::ReadStatus(size_t position, CLongWork& progress, bool digestsFollow) {
    const std::string_view name = NameAt(position);
    if (position % kNameEvery == 0) progress.SetCurrentName(name);
    const std::string path(name);
    FileStatus status{};
    FactFailure why{};
    // Whatever the outcome, a file is done here unless its content is still to be read.
    struct Done {
        CLongWork& progress;
        bool counted;
        ~Done() {
            if (counted) progress.AddDone(1, 0);
        }
    } done{progress, !digestsFollow};
    if (!ReadFileStatus(path, status, why)) return Fail(position, why);
    if (m_needs.created && !status.created) return Fail(position, {FactError::NoCreatedTime, {}});
    if (digestsFollow && status.isFolder) return Fail(position, {FactError::IsFolder, {}});
    if (m_needs.size) {
        uint64_t size = status.size;
        if (status.isFolder) {
            progress.SetCurrentName(name);
            if (!SumFolderSize(path, progress.CancelFlag(), nullptr, size, why)) {
                if (why.kind != FactError::Cancelled) Fail(position, why, true);
                return;
            }
        }
        m_sizes[position] = size;
    }
    if (m_needs.modified) {
        m_modifiedLocal[position] = ToCivilTime(status.modified, true);
        m_modifiedUtc[position] = ToCivilTime(status.modified, false);
    }
    if (m_needs.created) {
        m_createdLocal[position] = ToCivilTime(*status.created, true);
        m_createdUtc[position] = ToCivilTime(*status.created, false);
    }
    if (digestsFollow) {
        m_bytesToRead[position] = status.size;
        progress.AddTotal(0, status.size);
    }
}

void DropWork::ReadDigests(size_t position, CLongWork& progress) {
    if (m_failed[position]) {
        progress.AddDone(1, 0);
        return;
    }
    const std::string_view name = NameAt(position);
    progress.SetCurrentName(name);
    uint64_t reported = 0;
    const auto read = [&](uint64_t bytes) {
        progress.AddDone(0, bytes - reported);
        reported = bytes;
    };
    std::array<std::string, kDigestKinds> hex;
    FactFailure why{};
    if (DigestFile(std::string(name), m_needs.digests, progress.CancelFlag(), read, hex, why)) {
        for (size_t kind = 0; kind < kDigestKinds; ++kind) {
            if (m_digests[kind].empty()) continue;
            hex[kind].resize(kHexLength[kind], '0');  // never shorter; a guard for the copy
            hex[kind].copy(&m_digests[kind][position * kHexLength[kind]], kHexLength[kind]);
        }
    } else if (why.kind == FactError::Cancelled) {
        return;
    } else {
        Fail(position, why);
    }
    // A file that changed size since its status was read still fills its share of the bar.
    if (reported < m_bytesToRead[position]) progress.AddDone(0, m_bytesToRead[position] - reported);
    progress.AddDone(1, 0);
}

void DropWork::Fail(size_t position, const FactFailure& why, bool folderSize) {
    LeftOut leftOut = LeftOutFor(why, folderSize);
    if (!m_failed.empty()) m_failed[position] = 1;
    const std::lock_guard<std::mutex> lock(m_failuresLock);
    m_failures.emplace_back(position, std::move(leftOut));
}

void DropWork::FillFacts(size_t position, FileFacts& facts) const {
    if (m_needs.size) facts.size = m_sizes[position];
    if (m_needs.modified) {
        facts.modifiedLocal = m_modifiedLocal[position];
        facts.modifiedUtc = m_modifiedUtc[position];
    }
    if (m_needs.created) {
        facts.createdLocal = m_createdLocal[position];
        facts.createdUtc = m_createdUtc[position];
    }
    for (size_t kind = 0; kind < kDigestKinds; ++kind)
        if (!m_digests[kind].empty())
            facts.digests[kind].assign(m_digests[kind], position * kHexLength[kind], kHexLength[kind]);
}

void DropWork::ForEachName(const NameFn& fn) const {
    const bool facts = m_needs.AnyStatus();
    FileFacts filled;
    auto failure = m_failures.begin();
    for (size_t position = 0; position < Count(); ++position) {
        const std::string_view name = NameAt(position);
        if (!facts) {
            fn(name, nullptr, nullptr);
        } else if (failure != m_failures.end() && failure->first == position) {
            fn(name, nullptr, &failure->second);
            ++failure;
        } else {
            FillFacts(position, filled);
            fn(name, &filled, nullptr);
        }
    }
}

void DropWork::AddTo(ListState::Drop& batch, DropReport& report) const {
    if (batch.Needs().relative) batch.SetCommonFolder(m_commonFolder);
    ForEachName([&](std::string_view name, const FileFacts* facts, const LeftOut* leftOut) {
        if (leftOut)
            report.Add(name, *leftOut);
        else if (!batch.AddFile(name, facts))
            report.AddRefused(name);
    });
    report.AddUnreadFolders(m_unreadFolders);
}

ProgressText DropWork::Describe(const CLongWork& progress) {
    const WorkCounts counts = progress.Counts();
    ProgressText shown;
    if (counts.filesTotal == 0) {
        // Walking the folders, or sorting: nothing to measure against yet.
        if (counts.foldersFound == 0 && counts.filesFound == 0) {
            shown.text = "Sorting the dropped names";
            return shown;
        }
        // Two lines: as one, too wide for the window, it lost the middle of its counts.
        shown.text = "Listing the dropped folders:\n" + GroupedDigits(counts.foldersFound) + " folders and " +
                     GroupedDigits(counts.filesFound) + " files found so far";
    } else {
        shown.text = GroupedDigits(counts.filesDone) + " of " + GroupedDigits(counts.filesTotal) + " files";
        if (counts.bytesTotal > 0) {
            shown.text += ", " + SizeText(counts.bytesDone, SizeStyle::Iec) + " of " +
                          SizeText(counts.bytesTotal, SizeStyle::Iec) + " read";
            shown.permille =
                static_cast<int>(std::min<uint64_t>(counts.bytesDone, counts.bytesTotal) * 1000 / counts.bytesTotal);
        } else {
            shown.permille = static_cast<int>(std::min(counts.filesDone, counts.filesTotal) * 1000 / counts.filesTotal);
        }
    }
    const std::string name = progress.CurrentName();
    if (!name.empty()) shown.text += "\n" + name;
    return shown;
}
