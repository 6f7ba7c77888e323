// The command script's messages.
#include "actions/CommandScript.h"

std::string UnreadableLineMessage(const std::string& scriptPath, const std::string& line) {
    return "Unable to write " + scriptPath +
           ": the command interpreter cannot read every character of this line, so nothing was run:\n\n" + line;
}
