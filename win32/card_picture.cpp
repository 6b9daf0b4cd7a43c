#include "card_picture.h"

#include "screen_dpi.h"

#include "delenie/form_definition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace form = delenie::form;

namespace {

// The signed distance of a point from a rounded rectangle's outline (negative
// inside), with the radius of the corner the point lies towards.
double OutlineDistance(const form::TCardOutline& o, double x, double y)
{
    const double centreX = (o.left + o.right) / 2;
    const double centreY = (o.top + o.bottom) / 2;
    const double radius = x < centreX ? (y < centreY ? o.topLeftRadius : o.bottomLeftRadius)
                                      : (y < centreY ? o.topRightRadius : o.bottomRightRadius);
    const double qx = std::abs(x - centreX) - (o.right - o.left) / 2 + radius;
    const double qy = std::abs(y - centreY) - (o.bottom - o.top) / 2 + radius;
    const double outX = std::max(qx, 0.0);
    const double outY = std::max(qy, 0.0);
    // The lengths are a few hundred pixels at most: no need for hypot's care
    // against overflow, which costs much more.
    const double outside = std::sqrt(outX * outX + outY * outY);
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// How far a point lies inside the outline's box: every point of the outline
// lies within its largest radius of the box's edges, so a point deeper than
// that plus the stroke is not touched by it.
double DepthInBox(const form::TCardOutline& o, double x, double y)
{
    return std::min({x - o.left, o.right - x, y - o.top, o.bottom - y});
}

double LargestRadius(const form::TCardOutline& o)
{
    return std::max({o.topLeftRadius, o.topRightRadius, o.bottomRightRadius, o.bottomLeftRadius});
}

std::uint8_t Blend(std::uint8_t under, std::uint8_t over, double cover)
{
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * cover));
}

} // namespace

TBitmap PaintCardPicture(int width, int height, UINT dpi)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture || bits == nullptr)
        return picture;

    const double scale = static_cast<double>(dpi) / kDesignDpi;
    const double halfStroke = form::kCardStroke * scale / 2;
    const auto colourAt = [&](int x, int y) {
        // Distance in screen pixels from the pixel's centre to the nearer outline.
        const double designX = (x + 0.5) / scale;
        const double designY = (y + 0.5) / scale;
        double distance = 1e9;
        for (const form::TCardOutline& outline : form::kCardOutlines)
            if (DepthInBox(outline, designX, designY) < LargestRadius(outline) + form::kCardStroke)
                distance = std::min(distance, std::abs(OutlineDistance(outline, designX, designY)) * scale);
        const double cover = std::clamp(halfStroke + 0.5 - distance, 0.0, 1.0);
        const auto r = Blend(form::kWhite.red, form::kCardBlue.red, cover);
        const auto g = Blend(form::kWhite.green, form::kCardBlue.green, cover);
        const auto b = Blend(form::kWhite.blue, form::kCardBlue.blue, cover);
        return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    };

    // Only the pixels near the edges are worked out; deeper inside, every
    // row is white between the same two columns.
    double innerLeft = 0;
    double innerRight = 1e9;
    double innerTop = 0;
    double innerBottom = 1e9;
    for (const form::TCardOutline& outline : form::kCardOutlines) {
        const double reach = LargestRadius(outline) + form::kCardStroke;
        innerLeft = std::max(innerLeft, outline.left + reach);
        innerRight = std::min(innerRight, outline.right - reach);
        innerTop = std::max(innerTop, outline.top + reach);
        innerBottom = std::min(innerBottom, outline.bottom - reach);
    }
    const int whiteFrom = static_cast<int>(std::ceil(innerLeft * scale));
    const int whiteTo = static_cast<int>(std::floor(innerRight * scale)) - 1;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const double designY = (y + 0.5) / scale;
        const bool inner = designY > innerTop && designY < innerBottom && whiteFrom < whiteTo;
        for (int x = 0; x < width; ++x) {
            if (inner && x == whiteFrom) {
                std::fill(row + whiteFrom, row + whiteTo, 0xffffffU);
                x = whiteTo - 1;
                continue;
            }
            row[x] = colourAt(x, y);
        }
    }
    GdiFlush();
    return picture;
}
