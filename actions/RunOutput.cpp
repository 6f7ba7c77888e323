// Run: the script made, written, run and deleted; see RunOutput.h. The layer does what needs
// the platform: the interpreter's code page, starting the interpreter, and waiting for it off
// the window's thread.
#include "actions/RunOutput.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "actions/CmdScript.h"
#include "actions/ShellScript.h"
#include "framework/CodePage.h"
#include "framework/FileOps.h"
#include "framework/LongWork.h"
#include "framework/RunScript.h"

namespace {

// The script's text in `encode`'s encoding, a line at a time, so that a refusal can name
// the line; a line feed is one byte in UTF-8 and in every code page the interpreter reads.
CommandScript Encoded(std::string path, std::string_view text, const LineEncoder& encode) {
    CommandScript script;
    script.path = std::move(path);
    script.bytes.reserve(text.size());
    std::string line;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (!encode(piece, line)) {
            script.bytes.clear();
            script.unreadableLine =
                std::string(!piece.empty() && piece.back() == '\r' ? piece.substr(0, piece.size() - 1) : piece);
            return script;
        }
        script.bytes += line;
        if (end < text.size()) script.bytes += '\n';
        start = end + 1;
    }
    return script;
}

enum class Written { Yes, CannotOpen, Failed };

// Creates or truncates path and writes bytes in binary mode. Some C run times do not report
// a failed final flush from fclose, so the data is flushed and checked before closing; a
// failed write, flush or close removes the partial file.
Written WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = FOpenUtf8(path, "wb");
    if (!file) return Written::CannotOpen;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = !std::ferror(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) return Written::Yes;
    RemoveFile(path);
    return Written::Failed;
}

bool ToConsoleCodePage(std::string_view line, std::string& encoded) {
    return ToSystemCodePage(SystemCodePage::Console, line, encoded);
}

}  // namespace

const char* ScriptQuoteTarget() { return PlatformScriptDialect() == ScriptDialect::Cmd ? "cmd" : "sh"; }

CommandScript MakeCommandScript(const std::string& folder, std::string_view output, ScriptDialect dialect,
                                const LineEncoder& encode) {
    if (dialect == ScriptDialect::PosixShell)
        return Encoded(ShellScriptPath(folder, kScriptName), ShellScriptText(folder, output), encode);
    CommandScript script = Encoded(CmdScriptPath(folder, kScriptName), CmdScriptText(folder, output), encode);
    if (!script.unreadableLine) script.bytes = WithCrLf(script.bytes);
    return script;
}

RunOutcome RunOutput(CWnd& owner, const std::string& folder, std::string_view output) {
    const CommandScript script = MakeCommandScript(folder, output, PlatformScriptDialect(), ToConsoleCodePage);
    if (script.unreadableLine) return {RunResult::Unreadable, script.path, *script.unreadableLine};
    switch (WriteWholeFile(script.path, script.bytes)) {
    case Written::CannotOpen: return {RunResult::CannotOpen, script.path, {}};
    case Written::Failed: return {RunResult::WriteFailed, script.path, {}};
    case Written::Yes: break;
    }
    // The user ends the run in the console or terminal, so nothing cancels it, and no
    // progress window stands in the way of the window's own picture.
    ScriptRun run = ScriptRun::NotStarted;
    RunLongWork(
        owner, "Run", [&](CLongWork&) { run = RunScript(script.path); }, {}, LongWorkMode::DiscardInput);
    // The program deletes the script itself, never through the interpreter, whose current
    // folder a start-up command may have moved.
    RemoveFile(script.path);
    switch (run) {
    case ScriptRun::Finished: return {RunResult::Ran, script.path, {}};
    case ScriptRun::NotStarted: return {RunResult::NotStarted, script.path, {}};
    case ScriptRun::NoTerminal: return {RunResult::NoTerminal, script.path, {}};
    }
    return {RunResult::NotStarted, script.path, {}};
}

RunMessage RunFailureMessage(const RunOutcome& outcome) {
    switch (outcome.result) {
    case RunResult::WriteFailed: return {"File write failure", "Unable to write " + outcome.scriptPath};
    case RunResult::Unreadable:
        return {"File write failure",
                "Unable to write " + outcome.scriptPath +
                    ": the command interpreter cannot read every character of this line, so nothing was run:\n\n" +
                    outcome.unreadableLine};
    case RunResult::NoTerminal:
        return {"Run failed",
                "No terminal could be started, so nothing was run.\n\n"
                "Tarnix runs the commands in a terminal window (x-terminal-emulator, else xterm). "
                "Install one, for example the xterm package."};
    case RunResult::Ran:
    case RunResult::CannotOpen:
    case RunResult::NotStarted: break;
    }
    return {};
}
