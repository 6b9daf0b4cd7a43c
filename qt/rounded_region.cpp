#include "rounded_region.h"

#include <algorithm>
#include <cmath>

QRegion RoundedRectRegion(int width, int height, int ellipseWidth, int ellipseHeight)
{
    const double a = ellipseWidth / 2.0;
    const double b = ellipseHeight / 2.0;
    QRegion region;
    for (int y = 0; y < height; ++y) {
        const double centre = y + 0.5;
        // Distance of the row from the corner ellipses' centres, if it crosses them.
        double dy = 0;
        if (centre < b)
            dy = b - centre;
        else if (centre > height - b)
            dy = centre - (height - b);
        const double halfWidth = a * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (b * b)));
        // Pixels whose centre x + 0.5 lies within [a - halfWidth, width - a + halfWidth].
        const int left = static_cast<int>(std::ceil(a - halfWidth - 0.5));
        const int right = static_cast<int>(std::floor(width - a + halfWidth - 0.5));
        if (right >= left)
            region += QRect(left, y, right - left + 1, 1);
    }
    return region;
}
