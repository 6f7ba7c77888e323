// Facts of the platform that the portable code needs (file operations: FileOps.h).
#pragma once
#include <string>

#include "core/FileNameParts.h"

// The line end a new window's template starts with, as the template writes it
// (an escape): what text files end their lines with on the platform.
const char* TemplateLineEnd();

// How the platform's file names are split into folder, name and extension.
NameRules PlatformNameRules();

// The target of the template's quoted forms (%[TARGET:PARTS]) that the
// interpreter Run starts reads: "cmd" or "sh".
const char* ScriptTarget();
