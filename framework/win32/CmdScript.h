// The command interpreter's (cmd.exe's) dialect of the command script, as
// plain text: the drive line, cd and its quoting, pushd for network folders,
// CR LF line ends. No Windows header, so the native unit tests compile it too.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "framework/RunScript.h"

// The script's path: the folder, a backslash and the name, joined as they are
// (a folder ending in a backslash gives a doubled one).
std::string CmdScriptPath(const std::string& folder, const std::string& scriptName);

// The script's lines, each ended by a line feed, in UTF-8: the folder's drive
// (if any) and "cd" with its directory (quoted when it holds characters the
// interpreter would parse), the output up to its first NUL, an empty line end
// and "pause". A network folder, which the interpreter cannot "cd" into, is
// entered with "pushd" (the script stops there with a message and a wait for
// a key when it cannot be entered) and left with "popd" after the output.
std::string CmdScriptText(const std::string& folder, std::string_view output);

// Every line feed written as CR LF, as a text-mode write on Windows makes them
// (a CR LF becomes CR CR LF).
std::string WithCrLf(std::string_view text);

// The script's exact bytes when the interpreter reads UTF-8:
// WithCrLf(CmdScriptText(...)).
std::string CmdScriptBytes(const std::string& folder, std::string_view output);

// Converts text to the encoding the interpreter reads scripts in. On failure
// returns false and sets the offset of a character it cannot hold.
using ScriptEncoder = std::function<bool(std::string_view text, std::string& encoded, size_t& badOffset)>;

// The script at path with these lines, in the interpreter's encoding and with
// CR LF. A line holding a character that encoding lacks is never written in
// another form: a look-alike or substitute would name another file, so the
// script is refused whole (no bytes) and names that line, without its line end.
CScriptFile CmdEncodeScript(const std::string& path, std::string_view text, const ScriptEncoder& encode);
