#pragma once

#include "gdi_object.h"

#include <windows.h>

#include <functional>
#include <vector>

// Answers WM_PAINT: paints the window's update region rectangle by rectangle
// off screen and copies each to the screen in one step, so nothing flickers,
// each sent on to the display before the next is drawn. A click dirties a
// key and a label far apart; their bounding box would be most of the window.
void PaintUpdateRegion(HWND window, const std::function<void(HDC, const RECT&)>& paint);

// A memory DC and a canvas kept for painting what the program changes
// itself, which it does at every click: under Wine each DC made is an X
// graphics context and a font selection, each canvas a mapping. The canvas
// grows to the largest piece painted in it, up to a limit.
class TKeptCanvas {
public:
    // The DC with a canvas of at least that size in it; nullptr where one
    // that large is not kept.
    HDC Ready(HDC screen, int width, int height);
    // Before the fonts painted with change: the last one may still be
    // selected into the DC.
    void Clear();

private:
    TBitmap canvas_; // before the DC, which lets go of it when it goes
    TMemoryDc dc_;
    int width_ = 0;
    int height_ = 0;
};

// Paints boxes of the window at once through its DC, piece by piece in the
// same way, on the kept canvas: for what the program has just changed
// itself, without waiting for the WM_PAINT an invalidation would bring.
void PaintBoxes(HDC screen, TKeptCanvas& canvas, const std::vector<RECT>& boxes,
                const std::function<void(HDC, const RECT&)>& paint);

// Paints a piece of the window into a memory DC whose canvas starts at the
// piece's top left corner, clipped to the piece.
void PaintPiece(HDC memory, const RECT& piece, const std::function<void(HDC, const RECT&)>& paint);

// Sends what has been drawn on the window since the last time on to the
// display, now (see update_painting.cpp).
void PutOnScreen();
