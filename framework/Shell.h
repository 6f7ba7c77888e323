// The shell: the folder browser, opening documents and web pages, and the
// command interpreter that runs scripts.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/Wnd.h"

// A folder chosen in the shell's browser. Frees its item list with the
// shell's allocator when destroyed.
class CShellFolder {
public:
    virtual ~CShellFolder() = default;
    // The folder's file-system path (at most 259 bytes); empty for a virtual folder.
    virtual std::string GetPath() const = 0;
};

// Shows the folder browser (no owner, the desktop as root, every folder
// allowed) with this title. nullptr when the user cancels.
std::unique_ptr<CShellFolder> AfxBrowseForFolder(const std::string& title);

// Opens a document or address with the shell's "open" verb, shown normally.
// Returns false when the shell reports a failure.
bool AfxShellOpen(CWnd* pOwner, const std::string& target);

// Opens the manual at a topic (an anchor in the page). False on failure.
bool AfxOpenManual(CWnd* pOwner, const std::string& manualPath, const std::string& topic);

// Runs the script through the system's command interpreter, with the
// interpreter's automatic start-up commands switched off, and waits until it
// ends; the path reaches the interpreter as one argument whatever it holds.
void AfxRunScript(const std::string& scriptPath);
// Deletes the script file itself (never through the interpreter, whose
// current folder a start-up command may have moved). False on failure.
bool AfxDeleteScript(const std::string& scriptPath);

// Converts UTF-8 text to the encoding the command interpreter reads scripts
// in (on Windows the console's, the OEM code page), never substituting a
// look-alike or a default character: on a character the target lacks,
// returns false and sets badOffset to an offset within the line that holds it.
bool AfxEncodeForInterpreter(std::string_view text, std::string& encoded, size_t& badOffset);
