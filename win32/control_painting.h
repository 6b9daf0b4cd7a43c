#pragma once

#include <windows.h>

#include <string>

// How the form's labels and its frame shape are drawn.

// A label's text in its font and colour, at the box's top, left-aligned or
// centred; cut off at the box's edges. A grey-filled label fills its box
// with the form's grey first.
struct TLabelLook {
    HFONT font;
    COLORREF colour;
    bool centred;
    bool greyFill;
};
void PaintLabel(HDC dc, const RECT& box, const std::wstring& text, const TLabelLook& look);

// The frame round the exercise line: a grey rounded outline inside the box,
// its inside not painted.
void PaintFrame(HDC dc, const RECT& box, UINT dpi);
