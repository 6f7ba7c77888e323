// Qt back end: the process entry point and the program's icon. The entry point names the
// application after the executable and runs its InitInstance; the process ends when it returns.
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "framework/WinApp.h"

// The icon's pictures (res/icons, the Windows icon's own sizes), compiled into the program.
static const QIcon& ProgramIcon()
{
    static const QIcon icon = [] {
        QIcon pictures;
        for (int size : {16, 32, 48, 64})
            pictures.addFile(QStringLiteral(":/icons/tarnix-%1.png").arg(size), QSize(size, size));
        return pictures;
    }();
    return icon;
}

// Every icon the program asks for is its own: it has no other.
IconHandle CWinApp::LoadIcon(UINT) const { return const_cast<QIcon*>(&ProgramIcon()); }

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setDesktopFileName(QStringLiteral("tarnix"));
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetModulePath(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    CWinApp::Guard([&] { app->InitInstance(); });
    return 0;
}
