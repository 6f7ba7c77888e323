// The shell: the folder browser, opening documents and web pages, and the
// command interpreter: the scripts it reads, and running them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Wnd.h"

// A folder chosen in the shell's browser; it frees whatever the platform
// handed out for it when destroyed.
class CShellFolder {
public:
    virtual ~CShellFolder() = default;
    // The folder's file-system path, in UTF-8, at its full length; empty for
    // a folder with no path (Windows' virtual folders, such as My Computer).
    virtual std::string GetPath() const = 0;
};

// Shows the folder browser (the desktop as root, every folder allowed) with
// this title, owned by pOwner: above it, which takes no input until the
// browser closes. nullptr when the user cancels. The folder is the one the
// user chose or named, never another.
std::unique_ptr<CShellFolder> AfxBrowseForFolder(CWnd* pOwner, const std::string& title);

// Opens a document or address with the shell's "open" verb, shown normally.
// Returns false when the shell reports a failure.
bool AfxShellOpen(CWnd* pOwner, const std::string& target);

// Where the manual is: besideProgram when it is there, else installedName under the
// platform's documentation folder (<prefix>/share/doc/ on Linux, where <prefix>/bin holds the
// program; Windows has none) when it is there; besideProgram when it is nowhere.
std::string AfxFindManual(const std::string& besideProgram, const std::string& installedName);

// Opens the manual at manualPath (AfxFindManual's) at a topic (an anchor in the page). False
// when it is not there or cannot be opened.
bool AfxOpenManual(CWnd* pOwner, const std::string& manualPath, const std::string& topic);

// Whether the interpreter ran a script.
enum class ScriptRun { Finished, NotStarted };

// Runs the script written from AfxMakeCommandScript through the system's
// command interpreter and waits until it ends (the user answered its final
// wait for a key); the path reaches the interpreter as one argument whatever
// it holds, and no start-up commands of the user's run first (Windows'
// AutoRun). The window takes no input meanwhile: clicks and keys made while
// the script runs are dropped, not handled afterwards. NotStarted when no
// interpreter could be started: nothing ran.
ScriptRun AfxRunScript(const std::string& scriptPath);
// What to tell the user when a script could not be started, or an empty text
// where the platform reports nothing (Windows: the interpreter is part of the
// system).
std::string AfxScriptNotStartedMessage();
// Deletes the script file itself (never through the interpreter, whose
// current folder a start-up command may have moved). False on failure.
bool AfxDeleteScript(const std::string& scriptPath);

// A command script made for the system's command interpreter, not yet written.
struct CScriptFile {
    std::string path;   // where it goes: in the folder, under the name asked for
    std::string bytes;  // the whole file, in the interpreter's encoding and line ends
    // Set when the script is refused (bytes then empty): the first line, as
    // UTF-8 without its line end, holding a character the interpreter cannot read.
    std::optional<std::string> unreadableLine;
};

// Makes the script scriptName in folder, in the interpreter's own dialect: it
// enters folder, and runs nothing if it cannot; runs the output's lines (up to
// its first NUL) as commands there; then waits for a key. A line the
// interpreter could not read whole is never written in another form (a
// look-alike would name another file): the whole script is refused instead.
// Writes nothing; AfxRunScript runs the written file.
CScriptFile AfxMakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output);
