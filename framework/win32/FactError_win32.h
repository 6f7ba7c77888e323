// A Windows error as a FactFailure: its kind and the system's own words for it.
#pragma once
#include "framework/win32/Win32.h"

#include <string>

#include "framework/FileStatus.h"

// The system's message for error in the user's language, without its closing period and line end.
std::string SystemWords(DWORD error);

FactError FactErrorOf(DWORD error);

// Sets why from error (with prefix before the system's words, if any) and returns false.
bool FailWith(DWORD error, FactFailure& why, const std::string& prefix = {});
