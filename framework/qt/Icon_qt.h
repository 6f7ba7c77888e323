// Qt back end: the icons registered with the layer (framework/Resources.h) as QIcons.
#pragma once

#include <QIcon>

namespace txqt {

// The program's icon (ProgramIconResource); an empty icon if none is registered.
const QIcon& ProgramIcon();

}  // namespace txqt
