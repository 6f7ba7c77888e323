// Whole paths in natural order, compared folder by folder along the path (all
// of C:\a\ before C:\a b\, and a folder's files before the file named like the
// folder with an extension), split by the platform's name rules. The sort is
// stable: paths the order cannot tell apart keep the order they came in.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/FileNameParts.h"
#include "core/NameList.h"

// Ranks names of one path component each: the framework layer's
// RankNamesNaturally (framework/NaturalOrder.h), or any function with its
// contract (ranks from 0, equal names equal ranks; false when cancelled).
using RankNamesFunction = bool (*)(const std::string_view* names, size_t count, uint32_t* ranks,
                                   const std::atomic<bool>* cancel);

// Fills order with the indices of paths in natural order. Every separator of
// the rules separates (on Windows '\' and '/' alike), so a path's drive or
// leading separators are its first components. Each distinct component is
// ranked once, whatever the number of paths holding it. Returns false when
// cancel (if given) was set before the work was done; order is then
// unspecified. Throws std::bad_alloc (or std::length_error past 2^32 - 1
// paths) when memory runs out.
bool SortPaths(const NameList& paths, NameRules rules, RankNamesFunction rank, std::vector<uint32_t>& order,
               const std::atomic<bool>* cancel = nullptr);

// The order of a drop whose folders were listed. dropped holds the names as
// dropped; listed, what each contributed: dropped[i]'s names are
// listed[ends[i-1] .. ends[i]) (from 0 for the first), a folder's files in
// the walk's order, anything else itself alone. Fills order with indices of
// listed: the dropped names in SortPaths' order, each listed folder's files
// together, in their walk's order, where the folder sorts. A listed folder's
// files all lie below it, so this is the order of SortPaths on all listed
// names (but for subfolders the order cannot tell apart, "A" and "a" on
// Linux, whose files the walk keeps apart), at the cost of sorting the
// dropped names alone. Only where a dropped name lies inside a listed folder,
// or matches it, are all listed names sorted with SortPaths. Returns false
// when cancelled, as SortPaths does.
bool SortDrop(const NameList& dropped, const std::vector<size_t>& ends, const NameList& listed, NameRules rules,
              RankNamesFunction rank, std::vector<uint32_t>& order, const std::atomic<bool>* cancel = nullptr);
