// Listing the files inside a dropped folder, all levels down, in the order the
// file manager shows each folder: long work, run off the window's thread, that
// reports how far it has come and stops when asked.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NameList.h"

// A folder the walk could not read, whole or in part, with the reason in the
// system's words ("Permission denied", "Access is denied.").
struct WalkFailure {
    std::string folder;
    std::string reason;
};

// Adds to names what path contributes when dropped folders are listed.
//
// A folder adds every file below it, all levels down, depth first: each
// folder's entries in natural order (SortNamesNaturally: names the order
// cannot tell apart in the order of their bytes), a subfolder's files where
// the subfolder sorts. Empty folders add nothing. Links to folders (symbolic
// links; on Windows junctions, mount points and every other name-surrogate
// reparse point, and a reparse point whose tag cannot be read, which is how
// Wine shows a Unix link) are listed as themselves and never entered, so no
// loop can hold the walk (nor can a folder mounted inside itself on Linux:
// it is reported, not entered); other reparse points (cloud placeholders)
// are ordinary folders and files. Hidden and system files are listed like any
// other. Every other kind of entry (files, links to files, broken links,
// devices) is listed. Names are the folder's path as given, a separator ('\'
// on Windows, '/' elsewhere) unless it already ends in one, then the names
// inside.
//
// Anything else (a file, a link to a folder, a name that cannot be
// examined) adds itself, as a drop without listing would.
//
// A folder that cannot be read (the dropped one included) goes to failures
// and the rest is listed. progress, when set, is called now and then on this
// thread (after each folder, and every few thousand entries of a large one)
// with the folders and files found since its last call, as
// CLongWork::AddFound takes them. Returns false as soon as cancel is seen
// set, well within 0.1 s: names then ends with part of the walk
// (NameList::Truncate drops it). Throws std::bad_alloc when memory runs
// out, names then as for a cancel. Call from any thread, one walk per call.
bool ListFilesBelow(const std::string& path, const std::atomic<bool>& cancel,
                    const std::function<void(uint64_t folders, uint64_t files)>& progress, NameList& names,
                    std::vector<WalkFailure>& failures);
