// Win32 back end: a window's icons at its DPI's sizes, kept in window properties: the icon
// as the program gave it (to size it again) and the copy the window shows.
#include "framework/win32/WindowIcons_win32.h"

#include <initializer_list>

#include "framework/win32/Dpi_win32.h"

namespace {

struct IconKind {
    WPARAM which;           // ICON_BIG, ICON_SMALL
    int widthMetric;        // SM_CXICON, SM_CXSMICON
    int heightMetric;       // SM_CYICON, SM_CYSMICON
    const wchar_t* source;  // the program's icon
    const wchar_t* shown;   // the window's copy of it, at the window's size
};

const IconKind kBig{ICON_BIG, SM_CXICON, SM_CYICON, L"TarnixBigIconSource", L"TarnixBigIconShown"};
const IconKind kSmall{ICON_SMALL, SM_CXSMICON, SM_CYSMICON, L"TarnixSmallIconSource", L"TarnixSmallIconShown"};

// Shows `source` in the window at `dpi`'s size for this kind, and destroys the copy it showed before.
void Show(HWND window, const IconKind& kind, HICON source, UINT dpi) {
    HICON shown = nullptr;
    if (source) {
        const int width = MetricForDpi(kind.widthMetric, dpi), height = MetricForDpi(kind.heightMetric, dpi);
        // Reloads the resource at this size: the icon file's own image for it, or the
        // nearest one scaled, rather than the loaded image stretched.
        shown = static_cast<HICON>(::CopyImage(source, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    }
    const auto before = static_cast<HICON>(::GetPropW(window, kind.shown));
    ::SendMessageW(window, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(shown ? shown : source));
    if (shown)
        ::SetPropW(window, kind.shown, shown);
    else
        ::RemovePropW(window, kind.shown);
    if (before) ::DestroyIcon(before);
}

}  // namespace

void SetWindowIcon(HWND window, HICON icon, bool big) {
    const IconKind& kind = big ? kBig : kSmall;
    if (icon)
        ::SetPropW(window, kind.source, icon);
    else
        ::RemovePropW(window, kind.source);
    Show(window, kind, icon, WindowDpi(window));
}

void ResizeWindowIcons(HWND window, UINT dpi) {
    for (const IconKind* kind : {&kBig, &kSmall}) {
        const auto source = static_cast<HICON>(::GetPropW(window, kind->source));
        if (source) Show(window, *kind, source, dpi);
    }
}

void ReleaseWindowIcons(HWND window) {
    for (const IconKind* kind : {&kBig, &kSmall}) {
        ::RemovePropW(window, kind->source);
        if (::GetPropW(window, kind->shown)) Show(window, *kind, nullptr, 0);
    }
}
