#include "delenie/scale_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace delenie::form {

namespace {

bool FitsAt(double scale, const TScaleRoom& room)
{
    // The window's device size is its logical size scaled and rounded; in
    // floating point, which no scale overflows.
    return room.windowLeft + std::round(room.windowWidth * scale) <= room.availableRight
        && room.windowTop + std::round(room.windowHeight * scale) <= room.availableBottom;
}

// The smallest whole n with size * unit <= room * n.
long long DivisorFor(long long size, long long unit, long long room)
{
    return (size * unit + room - 1) / room;
}

} // namespace

double LargestFittingScale(const TScaleRoom& room)
{
    const long long roomWidth = room.availableRight - room.windowLeft;
    const long long roomHeight = room.availableBottom - room.windowTop;
    if (roomWidth < room.windowWidth || roomHeight < room.windowHeight)
        return 1;
    // Scales unit / n put the corner, unit * (left / unit) screen pixels
    // from the origin, on the whole logical pixel n * left / unit, so the
    // window stands exactly at its place.
    const int unit = std::gcd(room.windowLeft, room.windowTop);
    if (unit == 0)
        return std::min(static_cast<double>(roomWidth) / room.windowWidth,
                        static_cast<double>(roomHeight) / room.windowHeight);
    const long long n = std::max(DivisorFor(room.windowWidth, unit, roomWidth),
                                 DivisorFor(room.windowHeight, unit, roomHeight));
    return static_cast<double>(unit) / static_cast<double>(std::max(n, 1LL));
}

TScaleChoice ChooseScale(double wanted, const TScaleRoom& room)
{
    if (std::isnan(wanted) || wanted < 1)
        return {1, true};
    if (std::isfinite(wanted) && FitsAt(wanted, room))
        return {wanted, false};
    const double largest = LargestFittingScale(room);
    return {largest, largest != wanted};
}

int LargestFittingDpi(int dpi, const TScaleRoom& room)
{
    constexpr int kDesignDpi = 96;
    for (int candidate = dpi; candidate > kDesignDpi; --candidate)
        if (FitsAt(static_cast<double>(candidate) / kDesignDpi, room))
            return candidate;
    return std::min(dpi, kDesignDpi);
}

} // namespace delenie::form
