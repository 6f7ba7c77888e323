// Qt back end: the process entry point. It names the application after the executable and
// runs its InitInstance; the process ends when it returns.
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "Icon_qt.h"

#include "framework/WinApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(txqt::ProgramIcon());
    QApplication::setDesktopFileName(QStringLiteral("tarnix"));
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetModulePath(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    CWinApp::Guard([&] { app->InitInstance(); });
    return 0;
}
