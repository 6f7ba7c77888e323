// The order in which the platform's file manager shows names: numbers by
// their value ("img2" before "img10"), case ignored as the file manager
// ignores it, letters with accents beside the plain letter. Windows: the
// shell's own comparison; Linux: the user's collation in numeric mode, as the
// desktop's file managers use it (the root collation where the locale is C).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Compares two names, one path component each, in UTF-8: <0 when a comes
// first, >0 when b does, 0 when the file manager does not tell them apart
// (they differ only in case, say, or in a number's leading zeros). Any bytes
// are accepted; bytes that are not UTF-8 compare as U+FFFD. Safe to call
// from any thread.
int CompareNamesNaturally(std::string_view a, std::string_view b);

// Ranks count names in natural order, the fast form sorting needs (each name
// is looked at once, not once per comparison): ranks[i] < ranks[j] when
// names[i] comes before names[j], ranks[i] == ranks[j] when
// CompareNamesNaturally finds them equal. Ranks run from 0 up without gaps.
// Returns false, with ranks unspecified, when cancel (if given) was set
// before the work was done; it is looked at often enough to stop within a
// few milliseconds. Throws std::bad_alloc when memory runs out. Safe to call
// from any thread.
bool RankNamesNaturally(const std::string_view* names, size_t count, uint32_t* ranks,
                        const std::atomic<bool>* cancel = nullptr);

// Puts count names in natural order, as a folder's listing shows them:
// fills order with 0 .. count-1, names[order[0]] first, names the order
// cannot tell apart in the order of their bytes. Returns false, with order
// unspecified, when cancelled, as RankNamesNaturally does.
bool SortNamesNaturally(const std::string_view* names, size_t count, uint32_t* order,
                        const std::atomic<bool>* cancel = nullptr);
