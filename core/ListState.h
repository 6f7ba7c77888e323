// The list being built: output, template, options, file count and the parts
// of the last file processed, with the operations of a drop and of Clear.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ExpandTemplate.h"
#include "core/FileFacts.h"
#include "core/FileNameParts.h"

// The template a new window starts with: the whole name and a line end, written as the
// user types it (the escape \r\n or \n).
inline std::string DefaultTemplate(std::string_view lineEnd) { return "%f" + std::string(lineEnd); }

struct ListState {
    std::string m_strOutput;
    std::string m_strFormat = DefaultTemplate("\\r\\n");  // as on Windows, like m_nameRules
    // Check boxes' flags: 0 or 1 (a 32-bit integer, as the dialog's data exchange writes it).
    int32_t m_bUnixSlashes = 0;
    int32_t m_bAlwaysOnTop = 1;
    // The window's options, in its menus rather than in check boxes: off when the program
    // starts, never stored, 0 or 1. The drop reads them (DropOptions): each drop's names
    // sorted as the file manager shows them; a dropped folder's files, all levels down,
    // listed instead of its own name.
    int32_t m_bSortEachDrop = 0;
    int32_t m_bListFolderFiles = 0;
    int32_t m_nFileCount = 0;
    FileNameParts m_file;
    // How the dropped names are split; the window sets its platform's rules.
    NameRules m_nameRules = NameRules::Windows;

    // Empties the output and restarts the count; template and options stay.
    void Clear();

    // One drop: reads the template once, then takes the drop's files in order.
    // The parts in m_file are the last file's once the Drop is gone; while it
    // lives, the expansion reads them straight from each name, and only
    // m_szFullName is kept up to date.
    class Drop {
    public:
        explicit Drop(ListState& list);
        ~Drop();
        Drop(const Drop&) = delete;
        Drop& operator=(const Drop&) = delete;

        // What the template read for this drop needs of each file beyond its
        // name: the facts to pass to AddFile, and whether the drop's common
        // folder must be set first (relative).
        const FactsNeeded& Needs() const { return m_template.Needs(); }

        // The folder the r part is relative to, for the files added from now
        // on: CommonFolder of all the drop's names, as dropped. Until it is
        // set, each name is taken as if dropped alone (r is its last part).
        void SetCommonFolder(std::string_view folder);

        // Converts the name's backslashes when the option is exactly 1 and they
        // separate folders, counts it and appends its expansion to the output.
        // Returns false when the template's quoted forms cannot make the name
        // safe: the file is then left out, neither listed nor counted. facts
        // holds what Needs() asks (never read when it asks nothing); a file
        // without the facts asked is left out in the same way.
        bool AddFile(std::string_view fullName, const FileFacts* facts = nullptr);

    private:
        void ViewParts(std::string_view fullName, bool converted);
        void ViewFolders(std::string_view fullName);
        void SplitLastFile();

        ListState& m_list;
        CompiledTemplate m_template;
        bool m_anyFile = false;
        bool m_lastConverted = false;  // then m_lastName holds the name as dropped
        bool m_hasCommonFolder = false;
        std::string m_lastName;
        std::string m_convertedDir;
        std::string m_commonFolder;
        FileNameView m_view;  // the current file's texts, as the template reads them
    };
};
