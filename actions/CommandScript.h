// The command script that "Run..." writes into the chosen folder: it enters
// that folder, runs the output's commands and waits for a key.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

constexpr char kScriptName[] = "tarnixtemp.bat";

// The script's path: the folder, the separator and the script's name, joined
// as they are (a folder ending in a separator gives a doubled one).
std::string ScriptPath(const std::string& folder, char separator);

// The script's lines, each ended by a line feed, in the program's own text
// encoding: the folder's drive (if any) and "cd" with its directory (quoted
// when it holds characters the interpreter would parse), the output up to its
// first NUL, an empty line end and "pause". A network folder, which the
// interpreter cannot "cd" into, is entered with "pushd" (the script stops
// there with a message and a wait for a key when it cannot be entered) and
// left with "popd" after the output.
std::string ScriptText(const std::string& folder, std::string_view output, char separator);

// Every line feed written as CR LF, as a text-mode write on Windows makes them
// (a CR LF becomes CR CR LF).
std::string WithCrLf(std::string_view text);

// The script's exact bytes when the interpreter reads the program's own
// encoding: WithCrLf(ScriptText(...)).
std::string ScriptBytes(const std::string& folder, std::string_view output, char separator);

// Converts text to the encoding the interpreter reads scripts in. On failure
// returns false and sets the offset of a character it cannot hold.
using ScriptEncoder = std::function<bool(std::string_view text, std::string& encoded, size_t& badOffset)>;

// The script ready to write, or the first line the interpreter could not read.
struct EncodedScript {
    std::string bytes;
    std::optional<std::string> unreadableLine;
};

// The script's bytes in the interpreter's encoding. A line holding a character
// that encoding lacks is never written in another form: a look-alike or
// substitute would name another file, so the script is refused whole.
EncodedScript EncodeScript(std::string_view text, const ScriptEncoder& encode);

// The message shown when a script is refused for the line it holds.
std::string UnreadableLineMessage(const std::string& scriptPath, const std::string& line);
