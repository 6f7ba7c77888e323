// Opening documents, web pages and the program's manual in the desktop's programs.
#pragma once
#include <string>

#include "framework/Wnd.h"

// Opens a document or address with the shell's "open" verb, shown normally.
// Returns false when the shell reports a failure.
bool OpenDocument(CWnd* pOwner, const std::string& target);

// Where the manual is: besideProgram when it is there, else installedName under the
// platform's documentation folder (<prefix>/share/doc/ on Linux, where <prefix>/bin holds the
// program; Windows has none) when it is there; besideProgram when it is nowhere.
std::string FindManual(const std::string& besideProgram, const std::string& installedName);

// Opens the manual at manualPath (FindManual's) at a topic (an anchor in the page). False
// when it is not there or cannot be opened.
bool OpenManual(CWnd* pOwner, const std::string& manualPath, const std::string& topic);
