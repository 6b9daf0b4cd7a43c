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
    // The stroke's centre line runs through the middle of its pixels.
    const double left = o.left + 0.5;
    const double top = o.top + 0.5;
    const double right = o.right + 0.5;
    const double bottom = o.bottom + 0.5;
    const double centreX = (left + right) / 2;
    const double centreY = (top + bottom) / 2;
    const double radius = x < centreX ? (y < centreY ? o.topLeftRadius : o.bottomLeftRadius)
                                      : (y < centreY ? o.topRightRadius : o.bottomRightRadius);
    const double qx = std::abs(x - centreX) - (right - left) / 2 + radius;
    const double qy = std::abs(y - centreY) - (bottom - top) / 2 + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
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
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance in screen pixels from the pixel's centre to the nearer outline.
            double distance = 1e9;
            for (const form::TCardOutline& outline : form::kCardOutlines)
                distance = std::min(distance,
                                    std::abs(OutlineDistance(outline, (x + 0.5) / scale, (y + 0.5) / scale)) * scale);
            const double cover = std::clamp(halfStroke + 0.5 - distance, 0.0, 1.0);
            const auto r = Blend(form::kWhite.red, form::kCardBlue.red, cover);
            const auto g = Blend(form::kWhite.green, form::kCardBlue.green, cover);
            const auto b = Blend(form::kWhite.blue, form::kCardBlue.blue, cover);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
        }
    }
    GdiFlush();
    return picture;
}
