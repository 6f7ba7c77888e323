// Builds a Qt window from a dialog template (framework/Resources.h) the way Windows lays out the
// same template: dialog units converted with the dialog font's metrics, fixed size, the
// keyboard of a Windows dialog.
#pragma once

#include <functional>

#include <QRect>
#include <QSize>
#include <QString>

#include "framework/Resources.h"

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

// What the dialog's keys do. Windows sends a dialog IDOK for Enter when no push button has
// the focus, and IDCANCEL for Escape; the back end routes them to its own commands. An empty
// function means: close the window (QDialog: accept() / reject(); another widget: close()).
struct DialogKeys {
    std::function<void()> ok;
    std::function<void()> cancel;
};

// Gives `dialog` the template's caption, font, objectName and fixed client size, and creates
// the controls as its children. Each control's objectName is its resource id's name and its
// kResourceIdProperty (MenuBuilder.h) its id; its accessible name is its label, or for an
// edit the caption of the group box around it. Group boxes are stacked behind the other
// controls, where Windows draws them, so that they never take the clicks and drops meant for
// the controls they frame. Edits do not take drops themselves: a drop anywhere goes to the
// window, as on Windows. A one-line edit keeps its selection when it loses the focus, as a
// Windows edit does.
// The keyboard: Tab goes through the controls in the template's order; Enter in a one-line
// edit or on a check box is `keys.ok`; Enter on a push button presses it; Enter in the
// multi-line edit starts a new line; Escape anywhere is `keys.cancel`.
void BuildDialog(const DialogTemplate& dialogTemplate, QWidget* dialog, DialogKeys keys = {});

// The control BuildDialog made for a resource id, or nullptr. IDC_STATIC names several
// controls and finds none.
QWidget* FindControl(const QWidget* dialog, int id);

// The control with a resource id's name ("IDC_OUTPUT"), or nullptr.
QWidget* FindControl(const QWidget* dialog, const QString& idName);

}  // namespace txqt
