// Qt back end: the program's icon, from the pictures the tarnix program compiles in
// (framework/qt/icons.qrc); without them (a test program) the icon is empty.
#include "Icon_qt.h"

#include "framework/WinApp.h"

// The icon's pictures (res/icons, the Windows icon's own sizes), compiled into the program.
const QIcon& txqt::ProgramIcon() {
    static const QIcon icon = [] {
        QIcon pictures;
        for (int size : {16, 32, 48, 64})
            pictures.addFile(QStringLiteral(":/icons/tarnix-%1.png").arg(size), QSize(size, size));
        return pictures;
    }();
    return icon;
}

// Every icon the program asks for is its own: it has no other.
IconHandle CWinApp::LoadIcon(UINT) const { return const_cast<QIcon*>(&txqt::ProgramIcon()); }
