// Resource ids shared by the resource script, the dialog descriptions and the C++ code.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_LISTER_DIALOG 102
#define IDR_INSERT_MENU 131
#define IDR_OPTIONS_MENU 132

#define IDC_OUTPUT 1000
#define IDC_FORMAT 1002
#define IDC_CLEAR 1007
#define IDC_INSERT_SPECIAL 1009
#define IDC_SAVE 1010
#define IDC_COPY 1011
#define IDC_RUN 1012
#define IDC_UNIX_SLASHES 1013
#define IDC_ALWAYS_ON_TOP 1014
#define IDC_WEB_HELP 1015
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define ID_INSERT_DRIVE 32772
#define ID_INSERT_PATH 32773
#define ID_INSERT_NAME 32774
#define ID_INSERT_EXT 32775
#define ID_INSERT_CR 32776
#define ID_INSERT_LF 32777
#define ID_INSERT_TAB 32778
#define ID_INSERT_FULLNAME 32779
#define ID_INSERT_COUNT 32780
#define ID_INSERT_BACKSLASH 32781
#define ID_INSERT_HTML_PICTURES 32782
#define ID_INSERT_HTML_LINKS 32783
// The "Quoted" submenu: the whole name made safe for one target, and the HTML snippets' safe forms.
#define ID_INSERT_QUOTED_RUN 32784
#define ID_INSERT_QUOTED_POWERSHELL 32785
#define ID_INSERT_QUOTED_HTML 32786
#define ID_INSERT_QUOTED_URL 32787
#define ID_INSERT_QUOTED_FILE_URL 32788
#define ID_INSERT_QUOTED_JSON 32789
#define ID_INSERT_QUOTED_HTML_PICTURES 32790
#define ID_INSERT_QUOTED_HTML_LINKS 32791
// The "File facts" submenu: the file's size, times and digest, and the folder parts u and r.
#define ID_INSERT_FACT_SIZE 32800
#define ID_INSERT_FACT_SIZE_READABLE 32801
#define ID_INSERT_FACT_MODIFIED 32802
#define ID_INSERT_FACT_MODIFIED_DATE 32803
#define ID_INSERT_FACT_CREATED 32804
#define ID_INSERT_FACT_SHA256 32805
#define ID_INSERT_FACT_FOLDER_NAME 32806
#define ID_INSERT_FACT_RELATIVE_PATH 32807
// The window's options (res/OptionsMenu.def), in its window menu and its context menu.
#define ID_OPTIONS_SORT_EACH_DROP 32816
#define ID_OPTIONS_LIST_FOLDER_FILES 32817
