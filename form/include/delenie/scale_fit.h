#pragma once

// How far the window can be scaled up on a screen: plain arithmetic, shared
// by the window systems that fit the window to the screen they find.

namespace delenie::form {

// The window's place and size at scale 1 and the screen's available area,
// all in screen pixels.
struct TScaleRoom {
    int windowLeft = 0;
    int windowTop = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int availableRight = 0;  // one past the area's last column
    int availableBottom = 0; // one past the area's last row
};

struct TScaleChoice {
    double scale = 1;
    bool replaced = false; // the wanted scale was not one the window can be drawn at
};

// The largest scale from 1 up at which the whole window stays inside the
// area, among those that keep its corner on a whole logical pixel; 1 where
// even that does not fit.
double LargestFittingScale(const TScaleRoom& room);

// The wanted scale where the window fits at it and it is at least 1;
// otherwise the nearest that is allowed: 1 for less than 1 and for what is
// no number, the largest fitting one for more than fits.
TScaleChoice ChooseScale(double wanted, const TScaleRoom& room);

// The drawing DPI for a screen of that DPI: the largest from 96 up to it at
// which the window, its sizes scaled by DPI / 96 and rounded to whole
// pixels, lies inside the area from its place; 96 where even that does not
// fit, and a DPI below 96 kept as it is.
int LargestFittingDpi(int dpi, const TScaleRoom& room);

} // namespace delenie::form
