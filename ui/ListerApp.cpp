// The one application object and its start-up.
#include "ui/ListerApp.h"

#include "ui/ListerDlg.h"
#include "ui/ResourceTables.h"

CListerApp theApp;

CListerApp::CListerApp() {
    RegisterResources({&ListerDialogTemplate()}, {&InsertMenuTemplate(), &OptionsMenuTemplate()},
                      {&MainIconTemplate()});
    // As the Debian package and `cmake --install` lay it out.
    m_strInstalledManual = "tarnix/Tarnix.html";
}

BOOL CListerApp::InitInstance() {
    Enable3dControlsStatic();
    CListerDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;  // no message loop of our own: the process ends here
}
