// Facts of the platform that the portable code needs (file operations: FileOps.h).
#pragma once
#include <string>

#include "core/LeadBytes.h"

// Lead bytes of the system's ANSI code page (none for single-byte pages and UTF-8).
LeadBytes AfxGetLeadBytes();

// The separator the platform puts between a folder and a name.
char AfxPathSeparator();
