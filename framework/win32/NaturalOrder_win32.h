// The Win32 back end's natural order on names already in UTF-16, for the
// folder walk, which gets them so from the system.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

// CompareNamesNaturally for UTF-16 names.
int CompareWideNamesNaturally(const std::wstring& a, const std::wstring& b);

// RankNamesNaturally for UTF-16 names.
bool RankWideNamesNaturally(const std::wstring* names, size_t count, uint32_t* ranks,
                            const std::atomic<bool>* cancel = nullptr);
