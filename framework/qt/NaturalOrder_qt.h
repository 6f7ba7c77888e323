// The Qt back end's natural order, opened up for its tests: the collator's
// own ranking, against which the quick one for plain ASCII names is checked.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// RankNamesNaturally through the collator's sort keys alone, for any names.
bool RankNamesByCollator(const std::string_view* names, size_t count, uint32_t* ranks,
                         const std::atomic<bool>* cancel = nullptr);

// Whether names of printable ASCII are ranked by weights read off the
// collator (true unless the user's collation treats some of them as more
// than one letter each, as Czech does "ch"), and the locale collated by.
bool NaturalOrderHasAsciiWeights();
std::string NaturalOrderLocaleName();
