// cmd.exe's dialect of Run's command script, as UTF-8 text: the drive line, cd and its
// quoting, pushd for network folders. (Its encoding and CR LF line ends: RunOutput.cpp.)
#pragma once
#include <string>
#include <string_view>

// The script's path: the folder, a backslash and the name, joined as they are
// (a folder ending in a backslash gives a doubled one).
std::string CmdScriptPath(const std::string& folder, std::string_view scriptName);

// The script's lines, each ended by a line feed: the folder's drive (if any)
// and "cd" with its directory (quoted when it holds characters the interpreter
// would parse), the output up to its first NUL, an empty line end and "pause".
// A network folder, which the interpreter cannot "cd" into, is entered with
// "pushd" (the script stops there with a message and a wait for a key when it
// cannot be entered) and left with "popd" after the output.
std::string CmdScriptText(const std::string& folder, std::string_view output);

// Every line feed written as CR LF, as a text-mode write on Windows makes them
// (a CR LF becomes CR CR LF).
std::string WithCrLf(std::string_view text);
