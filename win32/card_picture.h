#pragma once

#include <windows.h>

// The background card: white, with the form's two blue rounded outlines
// smoothed at their edges. GDI pens have no smoothing, so each pixel's cover
// is worked out from its distance to the stroke. Drawn for the part of the
// window a paint needs, and kept nowhere: the window's white middle is a
// plain fill, and only the pixels near the edges are worked out. Every pixel
// of the area is set: nothing needs painting under it.
void PaintCard(HDC dc, const RECT& area, UINT dpi);

// The first column of the inner outline's stroke on its right at a DPI:
// what stands on the card ends left of it.
int CardInnerRight(UINT dpi);
