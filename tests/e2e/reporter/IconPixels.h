// What an icon looks like, as a few numbers: its size and a hash of its colour and mask
// pixels. The inspector reports the program's icons this way, and a test computes the same of
// the images it expects, so "the 32-pixel image" and "the 16-pixel one scaled up" differ.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace e2e {

struct IconLook {
    int width = 0, height = 0;  // 0: no icon
    uint32_t pixels = 0;        // FNV-1a of the colour bits (32 bpp) and then the mask bits
};

inline uint32_t HashBitmap(HDC dc, HBITMAP bitmap, int width, int height, uint32_t hash) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> bits(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS)) return 0;
    for (unsigned char byte : bits) hash = (hash ^ byte) * 16777619u;
    return hash;
}

// The icon's look; width 0 if `icon` is no icon of this process.
inline IconLook LookOf(HICON icon) {
    IconLook look;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return look;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    BITMAP color{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof color, &color)) {
        look.width = color.bmWidth;
        look.height = color.bmHeight;
    } else {  // a monochrome icon: the mask holds both halves, one above the other
        look.width = mask.bmWidth;
        look.height = mask.bmHeight / 2;
    }
    HDC dc = GetDC(nullptr);
    uint32_t hash = 2166136261u;
    if (info.hbmColor) hash = HashBitmap(dc, info.hbmColor, color.bmWidth, color.bmHeight, hash);
    look.pixels = HashBitmap(dc, info.hbmMask, mask.bmWidth, mask.bmHeight, hash);
    ReleaseDC(nullptr, dc);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return look;
}

}  // namespace e2e
