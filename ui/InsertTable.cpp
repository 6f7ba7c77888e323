// The Insert popup's texts. The labels live in the menu resource.
#include "ui/InsertTable.h"

#include "actions/RunOutput.h"
#include "res/resource.h"

const InsertEntry InsertTable[] = {
    {ID_INSERT_FULLNAME, "%f"},
    {ID_INSERT_DRIVE, "%d"},
    {ID_INSERT_PATH, "%p"},
    {ID_INSERT_NAME, "%n"},
    {ID_INSERT_EXT, "%e"},
    {ID_INSERT_COUNT, "%3c"},
    {ID_INSERT_CR, "\\r"},
    {ID_INSERT_LF, "\\n"},
    {ID_INSERT_TAB, "\\t"},
    {ID_INSERT_BACKSLASH, "\\\\"},
    {ID_INSERT_HTML_PICTURES, "<img src=\"%n%e\">"},
    {ID_INSERT_HTML_LINKS, "<a href=\"%n%e\">%n%e</a>"},
    // The "Quoted" submenu. Its first entry, the whole name for Run's interpreter, names the
    // platform's interpreter: InsertText writes it.
    {ID_INSERT_QUOTED_RUN, nullptr},
    {ID_INSERT_QUOTED_POWERSHELL, "%[ps:f]"},
    {ID_INSERT_QUOTED_HTML, "%[html:f]"},
    {ID_INSERT_QUOTED_URL, "%[url:f]"},
    {ID_INSERT_QUOTED_FILE_URL, "%[file:f]"},
    {ID_INSERT_QUOTED_JSON, "%[json:f]"},
    {ID_INSERT_QUOTED_HTML_PICTURES, "<img src=\"%[url:ne]\">"},
    {ID_INSERT_QUOTED_HTML_LINKS, "<a href=\"%[url:ne]\">%[html:ne]</a>"},
    // The "File facts" submenu.
    {ID_INSERT_FACT_SIZE, "%[size]"},
    {ID_INSERT_FACT_SIZE_READABLE, "%[size:iec]"},
    {ID_INSERT_FACT_MODIFIED, "%[modified]"},
    {ID_INSERT_FACT_MODIFIED_DATE, "%[modified:%Y-%m-%d]"},
    {ID_INSERT_FACT_CREATED, "%[created]"},
    {ID_INSERT_FACT_SHA256, "%[sha256]"},
    {ID_INSERT_FACT_FOLDER_NAME, "%[u]"},
    {ID_INSERT_FACT_RELATIVE_PATH, "%[r]"},
    {0, nullptr},
};

std::string InsertText(uint32_t id) {
    for (const InsertEntry* e = InsertTable; e->id != 0; ++e)
        if (e->id == id) return e->text ? e->text : std::string("%[") + ScriptQuoteTarget() + ":f]";
    return {};
}
