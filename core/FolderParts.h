// The folders around a dropped name: the name of the folder holding it (the
// template's part u), the deepest folder holding every name of a drop, and a
// name relative to that folder (the part r). Pure text work on the names as
// dropped; no file is looked at.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/FileNameParts.h"

// The length of the root that path starts with, its separator included: "C:\"
// (or "C:" alone), "\" on the current drive, "\\srv\share\", "\\?\C:\",
// "\\?\UNC\srv\share\" by Windows rules; the leading slashes by POSIX rules.
// 0 for a relative path. A root cut short ("\\srv\") counts as far as it goes.
size_t RootLength(std::string_view path, NameRules rules);

// The name of the folder that holds fullName: the last folder name of its
// directory, "2024" for "C:\Photos\2024\cat.jpg". Empty at a drive's root,
// at the file system's root, at a network share's root and for a name with no
// folder. A view into fullName.
std::string_view FolderName(std::string_view fullName, NameRules rules);

// The folder that holds name, with its final separator ("C:\P\" for
// "C:\P\a.txt", and also for the folder "C:\P\x\"), or the root or empty
// text where name starts without a folder ("x.txt"), as a length into name.
// std::string_view::npos when name is a root itself or empty: no folder holds it.
size_t ParentFolderLength(std::string_view name, NameRules rules);

// name relative to folder, a folder such as CommonFolder gives: what follows
// folder when name lies below it (by the rules' comparison: Windows ignores
// the case of ASCII letters and takes '\' and '/' alike), else name whole. A
// view into name.
std::string_view RelativeName(std::string_view name, std::string_view folder, NameRules rules);

// name relative to the folder holding it: its last part ("a.txt"), or name
// whole when no folder holds it.
std::string_view NameInItsFolder(std::string_view name, NameRules rules);

// The deepest folder that holds every name added, written as in the first
// name and ending in its separator ("C:\P\"); empty when the names have no
// folder in common (two drives, two shares, a drive's root among them). A
// folder dropped is a name like any other: "C:\P" and "C:\P\a.txt" give "C:\".
// Names are taken one at a time, so a drop of millions needs no copy of them.
class CommonFolderFinder {
public:
    explicit CommonFolderFinder(NameRules rules) : m_rules(rules) {}
    void Add(std::string_view name);
    // Empty before any name.
    const std::string& Folder() const { return m_folder; }

private:
    NameRules m_rules;
    bool m_any = false;
    size_t m_rootLength = 0;  // of the first name's folder: nothing shorter is a folder in common
    std::string m_folder;
};

// CommonFolderFinder over a whole list of names (strings or views).
template <typename Names>
std::string CommonFolder(const Names& names, NameRules rules) {
    CommonFolderFinder finder(rules);
    for (const auto& name : names) finder.Add(name);
    return finder.Folder();
}
