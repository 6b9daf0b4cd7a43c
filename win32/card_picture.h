#pragma once

#include "gdi_object.h"

// The background card, drawn once per DPI: white, with the form's two blue
// rounded outlines smoothed at their edges. GDI pens have no smoothing, so
// each pixel's cover is worked out from its distance to the stroke.
TBitmap PaintCardPicture(int width, int height, UINT dpi);
