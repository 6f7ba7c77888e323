// The folder browser: the user picks a folder, owned by a window.
#pragma once
#include <memory>
#include <string>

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
std::unique_ptr<CShellFolder> BrowseForFolder(CWnd* pOwner, const std::string& title);
