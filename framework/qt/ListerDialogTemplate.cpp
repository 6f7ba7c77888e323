// The main dialog's template, expanded from the same description the Windows resource script
// compiles: no second copy of the layout exists.
#include "DialogTemplate.h"

#include "res/resource.h"

namespace txqt {

const DialogTemplate& ListerDialogTemplate() {
#define TX_DIALOG(id, cx, cy, caption, font, points) \
    static const DialogTemplate dialog{id, #id, cx, cy, caption, font, points, {
#define TX_CONTROL(kind, id, text, x, y, cx, cy) {ControlKind::kind, id, #id, text, x, y, cx, cy},
#define TX_END_DIALOG() \
    }                   \
    }                   \
    ;
#include "res/ListerDialog.def"
#undef TX_DIALOG
#undef TX_CONTROL
#undef TX_END_DIALOG
    return dialog;
}

}  // namespace txqt
