#pragma once

#include "delenie/form_definition.h"

#include <windows.h>

// The form's sizes are pixels at 96 dots per inch; a screen of another DPI
// gets them scaled by DPI / 96.
inline constexpr UINT kDesignDpi = 96;

// The DPI of the monitor a window stands on; before there is a window, of the
// system. Windows 10's own calls are looked up at run time; older systems
// give the screen's LOGPIXELSY.
UINT WindowDpi(HWND window);
UINT SystemDpi();

// A length of the form in pixels at that DPI, rounded to the nearest pixel.
inline int Scaled(int designPixels, UINT dpi)
{
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// A rectangle of the form at that DPI. Its edges are scaled, not its size,
// so that controls that touch at 96 DPI still touch.
inline RECT Scaled(const delenie::form::TRect& r, UINT dpi)
{
    return {Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.left + r.width, dpi), Scaled(r.top + r.height, dpi)};
}
