// The command script that "Run..." writes into the chosen folder: what is the
// program's own about it. Its lines, in the command interpreter's dialect and
// encoding, come from the framework's back end (MakeCommandScript).
#pragma once
#include <string>

constexpr char kScriptName[] = "tarnixtemp.bat";

// The message shown when a script is refused for the line it holds.
std::string UnreadableLineMessage(const std::string& scriptPath, const std::string& line);
