#include "card_picture.h"

#include "gdi_object.h"
#include "screen_dpi.h"

#include "delenie/form_definition.h"

#include <algorithm>
#include <cfloat>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace form = delenie::form;

namespace {

bool LeftOfCentre(const form::TCardOutline& o, double x)
{
    return x < (o.left + o.right) / 2;
}

bool AboveCentre(const form::TCardOutline& o, double y)
{
    return y < (o.top + o.bottom) / 2;
}

// The signed distance of a point from a rounded rectangle's outline (negative
// inside), with the radius of the corner the point lies towards.
double OutlineDistance(const form::TCardOutline& o, double x, double y)
{
    const double centreX = (o.left + o.right) / 2;
    const double centreY = (o.top + o.bottom) / 2;
    const double radius = LeftOfCentre(o, x) ? (AboveCentre(o, y) ? o.topLeftRadius : o.bottomLeftRadius)
                                             : (AboveCentre(o, y) ? o.topRightRadius : o.bottomRightRadius);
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

bool NearOutline(const form::TCardOutline& o, double x, double y)
{
    return DepthInBox(o, x, y) < LargestRadius(o) + form::kCardStroke;
}

double DesignCoordinate(int pixel, double scale)
{
    return (pixel + 0.5) / scale;
}

// A pixel of the card as 0x00RRGGBB, from the distance of its centre to the
// nearer outline in screen pixels.
std::uint32_t CardPixel(int x, int y, double scale)
{
    const double designX = DesignCoordinate(x, scale);
    const double designY = DesignCoordinate(y, scale);
    double distance = 1e9;
    for (const form::TCardOutline& outline : form::kCardOutlines)
        if (NearOutline(outline, designX, designY))
            distance = std::min(distance, std::abs(OutlineDistance(outline, designX, designY)) * scale);
    const double halfStroke = form::kCardStroke * scale / 2;
    const double cover = std::clamp(halfStroke + 0.5 - distance, 0.0, 1.0);
    const auto r = Blend(form::kWhite.red, form::kCardBlue.red, cover);
    const auto g = Blend(form::kWhite.green, form::kCardBlue.green, cover);
    const auto b = Blend(form::kWhite.blue, form::kCardBlue.blue, cover);
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// The screen pixels whose centres lie strictly inside one of the card's
// plain parts: no outline comes within the stroke of them, so they are white.
RECT PixelsInside(const form::TCardArea& part, double scale)
{
    return {static_cast<LONG>(std::ceil(part.left * scale)), static_cast<LONG>(std::ceil(part.top * scale)),
            static_cast<LONG>(std::floor(part.right * scale)) - 1,
            static_cast<LONG>(std::floor(part.bottom * scale)) - 1};
}

// Where doubles are worked out as doubles (not in the x87's wider
// registers, as on i686, where a value's rounding depends on where the
// compiler keeps it), equal inputs give equal pixels, and pixels along the
// outlines' straight edges are copied instead of worked out (a quarter of
// the time). Elsewhere every pixel is worked out on its own, as it always was.
constexpr bool kExactDoubles = FLT_EVAL_METHOD == 0;

double SmallestRadius(const form::TCardOutline& o)
{
    return std::min({o.topLeftRadius, o.topRightRadius, o.bottomRightRadius, o.bottomLeftRadius});
}

// How far a coordinate lies beyond an outline's straight part between low
// and high, on one axis, for a corner of the given radius: 0 or less level
// with the straight part, 0 or more beside the edge that runs along it.
double BeyondStraightPart(double v, double low, double high, double radius)
{
    return std::abs(v - (low + high) / 2) - (high - low) / 2 + radius;
}

// Along an outline's straight edges a pixel's colour does not depend on
// where along the edge it lies. Beside a vertical edge (qx of 0 or more,
// within a radius of the edge, so near the outline) and level with its
// straight part (qy of 0 or less) the distance is qx less the radius,
// whatever y; two such points on the same side of the centre get the same
// corner, and so the very same numbers from CardPixel. The same holds with
// x and y swapped. The tests below take the largest or smallest radius, so
// that they hold for whichever corner a point lies towards: rounding keeps
// the order of sums.
bool LevelWithVerticalEdges(double y)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(), [y](const form::TCardOutline& o) {
        return BeyondStraightPart(y, o.top, o.bottom, LargestRadius(o)) <= 0;
    });
}

bool BesideVerticalEdges(double x)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(), [x](const form::TCardOutline& o) {
        return BeyondStraightPart(x, o.left, o.right, SmallestRadius(o)) >= 0;
    });
}

bool LevelWithHorizontalEdges(double x)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(), [x](const form::TCardOutline& o) {
        return BeyondStraightPart(x, o.left, o.right, LargestRadius(o)) <= 0;
    });
}

bool BesideHorizontalEdges(double y)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(), [y](const form::TCardOutline& o) {
        return BeyondStraightPart(y, o.top, o.bottom, SmallestRadius(o)) >= 0;
    });
}

bool SameSideVertically(double y, double otherY)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(),
                       [y, otherY](const form::TCardOutline& o) { return AboveCentre(o, y) == AboveCentre(o, otherY); });
}

bool SameSideHorizontally(double x, double otherX)
{
    return std::all_of(form::kCardOutlines.begin(), form::kCardOutlines.end(), [x, otherX](const form::TCardOutline& o) {
        return LeftOfCentre(o, x) == LeftOfCentre(o, otherX);
    });
}

// The pixels of a part, row by row, each copied from its neighbour where
// the outlines run straight past both.
void WorkOutRepeating(std::vector<std::uint32_t>& pixels, const RECT& part, double scale)
{
    const int width = part.right - part.left;
    // Per column: beside the vertical edges; the same as the column to its
    // left in a row beside the horizontal edges.
    bool allBesideVertical = true;
    std::vector<char> likeLeft(static_cast<std::size_t>(width), 0);
    for (int x = part.left; x < part.right; ++x) {
        const double designX = DesignCoordinate(x, scale);
        allBesideVertical = allBesideVertical && BesideVerticalEdges(designX);
        if (x > part.left) {
            const double leftX = DesignCoordinate(x - 1, scale);
            likeLeft[static_cast<std::size_t>(x - part.left)] = LevelWithHorizontalEdges(designX) &&
                                                                LevelWithHorizontalEdges(leftX) &&
                                                                SameSideHorizontally(designX, leftX);
        }
    }
    auto pixel = pixels.begin();
    for (int y = part.top; y < part.bottom; ++y) {
        const double designY = DesignCoordinate(y, scale);
        if (y > part.top && allBesideVertical) {
            const double aboveY = DesignCoordinate(y - 1, scale);
            if (LevelWithVerticalEdges(designY) && LevelWithVerticalEdges(aboveY) &&
                SameSideVertically(designY, aboveY)) {
                pixel = std::copy_n(pixel - width, width, pixel);
                continue;
            }
        }
        const bool besideHorizontal = BesideHorizontalEdges(designY);
        for (int x = part.left; x < part.right; ++x, ++pixel) {
            const bool repeats = besideHorizontal && likeLeft[static_cast<std::size_t>(x - part.left)];
            *pixel = repeats ? *(pixel - 1) : CardPixel(x, y, scale);
        }
    }
}

// Works out the pixels of one rectangle and puts them on the device context.
void PaintWorkedOut(HDC dc, const RECT& part, double scale)
{
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if constexpr (!kExactDoubles) {
        auto pixel = pixels.begin();
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                *pixel++ = CardPixel(x, y, scale);
    } else {
        WorkOutRepeating(pixels, part, scale);
    }
    const BITMAPINFO info = TopDownRgb32(width, height);
    SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

} // namespace

void PaintCard(HDC dc, const RECT& area, UINT dpi)
{
    const double scale = static_cast<double>(dpi) / kDesignDpi;
    constexpr form::TCardPlainParts plain = form::CardPlainParts();
    const std::array<RECT, 2> whiteParts{PixelsInside(plain.tall, scale), PixelsInside(plain.wide, scale)};
    for (const RECT& part : whiteParts) {
        RECT white;
        if (IntersectRect(&white, &area, &part))
            FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The rest, in runs of rows that lie in the same white parts: left and
    // right of the white span of the run, or whole where it has none.
    std::vector<LONG> edges{area.top, area.bottom};
    for (const RECT& part : whiteParts)
        for (const LONG y : {part.top, part.bottom})
            if (y > area.top && y < area.bottom)
                edges.push_back(y);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG top = edges[i];
        const LONG bottom = edges[i + 1];
        LONG whiteLeft = area.right;
        LONG whiteRight = area.right;
        for (const RECT& part : whiteParts) {
            if (part.top > top || part.bottom < bottom || part.left >= part.right)
                continue;
            // Two spans make one only where they meet; else the wider stays.
            const bool meets = whiteLeft != area.right && part.left <= whiteRight && part.right >= whiteLeft;
            if (meets) {
                whiteLeft = std::min(whiteLeft, part.left);
                whiteRight = std::max(whiteRight, part.right);
            } else if (whiteLeft == area.right || part.right - part.left > whiteRight - whiteLeft) {
                whiteLeft = part.left;
                whiteRight = part.right;
            }
        }
        if (whiteLeft == area.right) {
            PaintWorkedOut(dc, {area.left, top, area.right, bottom}, scale);
            continue;
        }
        PaintWorkedOut(dc, {area.left, top, std::min(area.right, whiteLeft), bottom}, scale);
        PaintWorkedOut(dc, {std::max(area.left, whiteRight), top, area.right, bottom}, scale);
    }
}

int CardInnerRight(UINT dpi)
{
    const form::TCardOutline& inner = form::kCardOutlines.back();
    const double scale = static_cast<double>(dpi) / kDesignDpi;
    // The smoothing gives a pixel some blue once its centre is less than
    // half a pixel from the stroke's edge.
    return static_cast<int>(std::floor((inner.right - form::kCardStroke / 2.0) * scale));
}
