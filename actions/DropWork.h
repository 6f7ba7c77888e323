// What a drop does beyond splitting names, off the window's thread: the files
// inside dropped folders listed, the drop sorted by name, the folder the r part
// is relative to, and the facts the template asks of each file, gathered on
// all cores. The window adds the names afterwards, in the order found here.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/DropReport.h"
#include "core/FileFacts.h"
#include "core/FileNameParts.h"
#include "core/ListState.h"
#include "core/NameList.h"
#include "framework/FolderWalk.h"
#include "framework/LongWork.h"

// The window's two options for each drop, off unless the user turns them on.
struct DropOptions {
    bool sortByName = false;       // each drop in natural order, folder by folder
    bool listFolderFiles = false;  // a dropped folder gives the files below it, not its own name
};

// Whether a drop needs DropWork at all: facts to gather, or an option on. A
// template with only the r part needs the drop's common folder, which the
// window finds itself.
bool NeedsDropWork(const FactsNeeded& needs, const DropOptions& options);

class DropWork {
public:
    // Takes the drop's names as dropped, what the template needs of each file
    // and how names split.
    DropWork(NameList dropped, const FactsNeeded& needs, NameRules rules, DropOptions options);
    DropWork(const DropWork&) = delete;
    DropWork& operator=(const DropWork&) = delete;

    // Does the work, on the calling thread and as many more as there are
    // cores, reporting to progress (Describe reads it). Returns false when
    // progress was cancelled, within a tenth of a second: nothing of the work
    // is to be used then. Throws std::bad_alloc when memory runs out.
    bool Run(CLongWork& progress);

    // What Run found, once it returned true.

    // How many names the drop has now: the listed ones, those left out too.
    size_t Count() const { return m_order.empty() ? Names().Size() : m_order.size(); }
    // The deepest folder holding every name (CommonFolder), when the template
    // has the r part; else empty.
    const std::string& CommonFolder() const { return m_commonFolder; }

    // Adds the names to the list in the drop's final order, with their facts,
    // the common folder set first where the template has the r part. A name
    // whose facts cannot be had, or that the template's quoted forms refuse,
    // is left out and goes to report with its reason, as do the folders the
    // walk could not read. On the window's thread.
    void AddTo(ListState::Drop& batch, DropReport& report) const;

    // The progress window's text: while folders are walked, the folders and
    // files found so far; then the files done of their total, and the bytes
    // where contents are read, with the name being read.
    static ProgressText Describe(const CLongWork& progress);

private:
    // Calls fn with each name in the final order and, when the template asks
    // for facts, either them (refilled for each name) or why they cannot be
    // had; without facts asked, both null.
    using NameFn = std::function<void(std::string_view name, const FileFacts* facts, const LeftOut* leftOut)>;
    void ForEachName(const NameFn& fn) const;
    const NameList& Names() const { return m_listFolderFiles ? m_listed : m_dropped; }
    std::string_view NameAt(size_t position) const;
    void ListFolders(CLongWork& progress);
    bool Sort(CLongWork& progress);
    bool FindCommonFolder(const CLongWork& progress);
    bool GatherFacts(CLongWork& progress);
    void ReadStatus(size_t position, CLongWork& progress, bool digestsFollow);
    void ReadDigests(size_t position, CLongWork& progress);
    void Fail(size_t position, const FactFailure& why, bool folderSize = false);
    void FillFacts(size_t position, FileFacts& facts) const;

    FactsNeeded m_needs;
    NameRules m_rules;
    bool m_sortByName;
    bool m_listFolderFiles;

    NameList m_dropped;
    NameList m_listed;
    std::vector<size_t> m_ends;     // m_dropped[i]'s names in m_listed end before m_ends[i]
    std::vector<uint32_t> m_order;  // indices of Names() in the final order; empty: as they are
    std::vector<WalkFailure> m_unreadFolders;
    std::string m_commonFolder;

    // The facts by position in the final order, only those asked for.
    std::vector<uint64_t> m_sizes;
    std::vector<CivilTime> m_modifiedLocal, m_modifiedUtc, m_createdLocal, m_createdUtc;
    std::array<std::string, kDigestKinds> m_digests;  // each name's hex at position * its length
    // While the digests are read: each file's size (the bytes to read), and
    // which names failed already.
    std::vector<uint64_t> m_bytesToRead;
    std::vector<uint8_t> m_failed;
    // The names whose facts cannot be had, by position; sorted once Run is done.
    std::mutex m_failuresLock;
    std::vector<std::pair<size_t, LeftOut>> m_failures;
};
