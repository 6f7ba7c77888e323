// Control ids of the long-work test dialog, shared by its resource script, the dialog and the
// test that drives it.
#pragma once

#define IDD_LONG_WORK_DIALOG 100
#define IDC_LOG 1000
#define IDC_MILLISECONDS 1001
#define IDC_WORK 1002
#define IDC_WORK_REFUSING 1003
#define IDC_WAIT_DISCARDING 1004
#define IDC_WORK_FAILING 1005
#define IDC_OPTION 1006
#define IDC_DROPS_WORK 1007
