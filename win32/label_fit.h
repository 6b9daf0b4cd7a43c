#pragma once

#include "gdi_object.h"

#include <string>

// A font for a text that must not be wider than room pixels: the font
// itself where the text fits, otherwise the same face and height with its
// characters narrowed until it fits. GDI's text is a few pixels wider than
// the design's at some sizes, and the card's outline leaves no slack.
TFont NarrowedToFit(TFont font, const std::wstring& text, int room);
