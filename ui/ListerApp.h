// The application: starts the main dialog and ends when it closes.
#pragma once
#include "framework/WinApp.h"

class CListerApp : public CWinApp {
public:
    CListerApp();  // hands the layer the program's resources and names its manual

    BOOL InitInstance() override;
};
