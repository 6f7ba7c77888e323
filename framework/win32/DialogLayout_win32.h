// Win32 back end: a dialog laid out again for another DPI, from its template, as the dialog
// manager would have laid it out had it been created at that DPI: its font at that DPI's
// size, its size and its controls' places in dialog units of that font.
#pragma once
#include "framework/win32/Win32.h"

#include <string>
#include <vector>

// WM_DPICHANGED's companion of Windows 10 1703, which the Windows 7 headers lack: the system
// asks the window what size it wants at a new DPI before it moves it there.
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

class DialogLayout {
public:
    // Reads a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) of `size` bytes; keeps nothing
    // pointing into it. A template without a font of its own (DS_SETFONT), or one that cannot
    // be read, gives a layout that changes nothing (CanLayOut false).
    DialogLayout(const void* dialogTemplate, size_t size);
    ~DialogLayout();
    DialogLayout(const DialogLayout&) = delete;
    DialogLayout& operator=(const DialogLayout&) = delete;

    bool CanLayOut() const { return m_readable; }

    // The template's own face, and the face its font takes at `dpi`: the template's, except a
    // bitmap face made for 96 dpi, which gives way to the system's scalable dialog face.
    const std::wstring& Face() const { return m_face; }
    std::wstring FaceAt(UINT dpi) const;

    // A copy of the template (the one this layout read) naming `face` for its font; empty
    // when it cannot be made.
    std::vector<unsigned char> WithFace(const void* dialogTemplate, size_t size, const std::wstring& face) const;

    // The size of the dialog's window, frame included, at `dpi`. False if it cannot be known.
    bool WindowSizeAt(HWND dialog, UINT dpi, SIZE* size) const;

    // Gives every control of the dialog the template's font at `dpi` and, when the dialog's
    // controls are still the template's (the same count and ids, in the same order), its
    // template place at that DPI; the dialog window itself is left where it is. The font
    // belongs to this object: it lives until the next call or the object's end, which must
    // come after the dialog's.
    void LayOut(HWND dialog, UINT dpi);

private:
    struct Item {
        short x, y, cx, cy;
        WORD id;
    };

    HFONT CreateFontAt(UINT dpi) const;

    bool m_readable = false;
    short m_cx = 0, m_cy = 0;
    WORD m_points = 0, m_weight = FW_DONTCARE;
    BYTE m_italic = FALSE, m_charset = DEFAULT_CHARSET;
    std::wstring m_face;
    size_t m_faceAt = 0, m_faceEnd = 0;  // where the face's name lies in the template
    std::vector<Item> m_items;
    HFONT m_font = nullptr;
};

// Makes `layout` the dialog's answer to a change of DPI (a move to a monitor of another
// DPI): the size it asks for (WM_GETDPISCALEDSIZE) and the layout it takes (WM_DPICHANGED).
// The layout must outlive the attachment; DetachDialogLayout ends it.
void AttachDialogLayout(HWND dialog, DialogLayout* layout);
void DetachDialogLayout(HWND dialog);

// The dialog procedure's answers, TRUE when handled: WM_GETDPISCALEDSIZE fills in the size
// the window wants at the new DPI; WM_DPICHANGED lays the dialog out at the new DPI, sizes
// its icons for it and moves it to the rectangle the system suggests. FALSE, the default
// handling, for a dialog with no layout attached.
INT_PTR OnGetDpiScaledSize(HWND dialog, WPARAM wParam, LPARAM lParam);
INT_PTR OnDpiChanged(HWND dialog, WPARAM wParam, LPARAM lParam);
