// A dialog as the shared descriptions in res/*.def give it: the caption, the font and every
// control with its kind, resource id and rectangle in dialog units, in tab order.
#pragma once

#include <vector>

namespace txqt {

// The control kinds the descriptions use; the names are the descriptions' own.
enum class ControlKind { MULTI_EDIT, EDIT, BUTTON, GROUP, CHECK };

struct ControlTemplate {
    ControlKind kind;
    int id;              // IDC_STATIC (-1) for controls the code never addresses
    const char* idName;  // the resource id's name, "IDC_OUTPUT": becomes the objectName
    const char* text;
    int x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
    int id;
    const char* idName;
    int cx, cy;  // the client area, in dialog units
    const char* caption;
    const char* fontName;
    int fontPoints;
    std::vector<ControlTemplate> controls;
};

// The main dialog (IDD_LISTER_DIALOG), compiled from res/ListerDialog.def.
const DialogTemplate& ListerDialogTemplate();

}  // namespace txqt
