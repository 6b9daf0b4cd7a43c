#pragma once

#include <QRegion>

// The rounded rectangle from (0, 0) to (width, height), right and bottom
// edges excluded, whose corners are quarters of an ellipse of
// ellipseWidth x ellipseHeight, built one pixel row at a time: a pixel
// belongs to it when its centre lies inside.
QRegion RoundedRectRegion(int width, int height, int ellipseWidth, int ellipseHeight);
