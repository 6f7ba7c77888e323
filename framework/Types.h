// Basic types shared by the framework layer and the code that uses it.
// Handles are opaque here: only a back end knows what they point to.
#pragma once
#include <cstdint>

// The classic framework's flag: 0 or 1 (any non-zero value is true where a flag is read). The
// core's own flags are int32_t, the same type on every platform the layer is built for.
typedef int BOOL;
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
typedef unsigned int UINT;
using IconHandle = void*;
using WindowHandle = void*;

// A point in screen coordinates (pixels).
struct CPoint {
    int x = 0, y = 0;
};

struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The standard commands. Their numbers are the back end's (the platform's
// own, where it has them), so that its menus and keys deliver them as they are.
extern const UINT ID_HELP;    // Help (F1)
extern const UINT kIdOk;      // OK: Enter in a dialog
extern const UINT kIdCancel;  // cancel: Escape, or closing the window

// How a modal dialog ended.
enum class DialogResult {
    Ok,      // OK, or a file chosen
    Cancel,  // cancelled or closed
    Failed,  // the dialog could not be shown
};
