// Builds a Qt window's controls from a dialog template (DialogTemplate.h) the way Windows lays
// out the same template: dialog units converted with the dialog font's metrics, fixed size.
// Kept under tests/ for now, used by the harness stub; it is written to become the Qt back
// end's dialog builder, so it knows nothing of the stub.
#pragma once

#include <QRect>
#include <QSize>

#include "DialogTemplate.h"

class QFont;
class QWidget;

namespace txqt {

// The dialog base units of a font, in pixels, by Windows' rule: across, the average width of
// the 52 letters A-Z a-z, rounded; down, the font's height. One dialog unit is a quarter of
// the first across and an eighth of the second down.
QSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units in pixels: each edge converted on its own and rounded, as
// Windows' MapDialogRect does, so that neighbouring controls share their edges exactly.
QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits);

// Gives `dialog` the template's caption, font, objectName and fixed client size, and creates
// the controls as its children in tab order. Each control's objectName is its resource id's
// name; its accessible name is its label, or for an edit the caption of the group box around
// it. Group boxes are stacked behind the other controls, where Windows draws them, so that
// they never take the clicks and drops meant for the controls they frame. Edits do not take
// drops themselves: a drop anywhere goes to the window, as on Windows. The controls belong to
// `dialog`; look one up with dialog->findChild<QWidget*>("IDC_OUTPUT").
void BuildDialog(const DialogTemplate& dialogTemplate, QWidget* dialog);

} // namespace txqt
