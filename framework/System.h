// Facts of the platform that the portable code needs (file operations: FileOps.h).
#pragma once
#include <string>

#include "core/FileNameParts.h"

// The line end a new window's template starts with, as the template writes it
// (an escape): what text files end their lines with on the platform.
const char* TemplateLineEnd();

// How the platform's file names are split into folder, name and extension.
NameRules PlatformNameRules();

// The command interpreter whose dialect RunScript (RunScript.h) runs.
enum class ScriptDialect {
    Cmd,         // Windows' cmd.exe
    PosixShell,  // the POSIX shell, /bin/sh
};
ScriptDialect PlatformScriptDialect();
