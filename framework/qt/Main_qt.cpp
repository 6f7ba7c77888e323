// Qt back end: the process entry point. It names the application after the executable and
// runs its InitInstance; the process ends when it returns.
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "Icon_qt.h"

#include "framework/WinApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program's icon (the registered one with the lowest id) for every window without its own.
    QApplication::setWindowIcon(txqt::ProgramIcon());
    // The desktop entry's name (without ".desktop"), which the program's build gives: under
    // Wayland the window's application id, by which the desktop finds the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->SetModulePath(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    CWinApp::Guard([&] { app->InitInstance(); });
    return 0;
}
