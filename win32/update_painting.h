#pragma once

#include <windows.h>

#include <functional>

// Answers WM_PAINT: paints the window's update region rectangle by rectangle
// off screen and copies each to the screen in one step, so nothing flickers.
// A click dirties a key and a label far apart; their bounding box would be
// most of the window.
void PaintUpdateRegion(HWND window, const std::function<void(HDC, const RECT&)>& paint);
