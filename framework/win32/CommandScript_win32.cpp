// Win32 back end: the command script in cmd's dialect (CmdScript.h), in the
// code page the interpreter reads scripts in. A console starts in the OEM
// code page (437 or 850 on Western systems), so a script written in another
// encoding names other files ("café" in code page 1252 is read as "cafΘ").
#include "framework/win32/Win32.h"

#include <algorithm>
#include <string>

#include "framework/RunScript.h"
#include "framework/win32/CmdScript.h"
#include "framework/win32/Utf16.h"

namespace {

bool EncodeForInterpreter(std::string_view text, std::string& encoded, size_t& badOffset) {
    encoded.clear();
    encoded.reserve(text.size());
    // Line by line, so that a refusal can name the line; a line feed is one
    // byte in UTF-8 and in every OEM code page. Best fit is off: it would turn
    // "Φ" into "F", a look-alike that names another file.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        bool allFit = true;
        encoded += ToCodePage(CP_OEMCP, Widen(text.substr(start, end - start)), &allFit);
        if (!allFit) {
            badOffset = start;
            return false;
        }
        if (end < text.size()) encoded += '\n';
        start = end + 1;
    }
    return true;
}

}  // namespace

CScriptFile MakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output) {
    return CmdEncodeScript(CmdScriptPath(folder, scriptName), CmdScriptText(folder, output), EncodeForInterpreter);
}
