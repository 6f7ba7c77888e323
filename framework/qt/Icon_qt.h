// Qt back end: the program's icon, at the sizes of the Windows icon.
#pragma once

#include <QIcon>

namespace txqt {

const QIcon& ProgramIcon();

}  // namespace txqt
