#pragma once

#include "delenie/verdict_colour.h"

#include <windows.h>

#include <memory>
#include <type_traits>

// GDI objects that delete themselves: fonts, pens, bitmaps, regions.
struct TGdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
template <class THandle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<THandle>, TGdiObjectDeleter>;

using TFont = TGdiObject<HFONT>;
using TBrush = TGdiObject<HBRUSH>;
using TPen = TGdiObject<HPEN>;
using TBitmap = TGdiObject<HBITMAP>;

// Selects an object into a device context for one scope.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~TSelection() { SelectObject(dc_, previous_); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A 32-bit RGB bitmap of the given size, rows from the top down: how the
// window's off-screen pictures are described and kept.
inline BITMAPINFO TopDownRgb32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A DIB section in that format, to draw into off screen.
inline TBitmap MakeDibSection(HDC dc, int width, int height)
{
    const BITMAPINFO info = TopDownRgb32(width, height);
    void* bits = nullptr;
    return TBitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// A memory device context compatible with another.
struct TMemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using TMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TMemoryDcDeleter>;

// The screen's device context, or a window's, for one scope.
class TScreenDc {
public:
    explicit TScreenDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    ~TScreenDc()
    {
        if (dc_ != nullptr)
            ReleaseDC(window_, dc_);
    }
    TScreenDc(const TScreenDc&) = delete;
    TScreenDc& operator=(const TScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

inline COLORREF ToColorRef(delenie::TRgb rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}
