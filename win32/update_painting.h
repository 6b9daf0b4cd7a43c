#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Answers WM_PAINT: paints the window's update region rectangle by rectangle
// off screen and copies each to the screen in one step, so nothing flickers,
// each sent on to the display before the next is drawn. A click dirties a
// key and a label far apart; their bounding box would be most of the window.
void PaintUpdateRegion(HWND window, const std::function<void(HDC, const RECT&)>& paint);

// Paints boxes of the window at once through its DC, piece by piece in the
// same way: for what the program has just changed itself, without waiting
// for the WM_PAINT an invalidation would bring.
void PaintBoxes(HDC screen, const std::vector<RECT>& boxes, const std::function<void(HDC, const RECT&)>& paint);

// Sends what has been drawn on the window since the last time on to the
// display, now (see update_painting.cpp).
void PutOnScreen();
