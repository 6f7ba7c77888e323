// Facts of the platform that the portable code needs (file operations: FileOps.h).
#pragma once
#include <string>

// The separator the platform puts between a folder and a name.
char AfxPathSeparator();
