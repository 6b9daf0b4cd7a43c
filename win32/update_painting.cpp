#include "update_painting.h"

#include "gdi_object.h"

#include <algorithm>
#include <vector>

namespace {

// More pieces than this are painted as their bounding box: a region worked
// out scanline by scanline (the rounded corners) would repaint the controls
// it crosses once per line.
constexpr std::size_t kMostPieces = 8;

// The rectangles of a region; none when it is one rectangle or too many.
std::vector<RECT> Pieces(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return {};
    // RGNDATA wants the alignment of its DWORD fields.
    std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* data = reinterpret_cast<RGNDATA*>(storage.data());
    if (GetRegionData(region, size, data) != size || data->rdh.nCount < 2 || data->rdh.nCount > kMostPieces)
        return {};
    const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
    return {first, first + data->rdh.nCount};
}

// The rectangles of the update region, read before BeginPaint empties it.
std::vector<RECT> UpdatePieces(HWND window)
{
    const TGdiObject<HRGN> update(CreateRectRgn(0, 0, 0, 0));
    if (!update || GetUpdateRgn(window, update.get(), FALSE) != COMPLEXREGION)
        return {};
    return Pieces(update.get());
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

// Under Wine the window's pixels reach the X server whenever its thread
// waits for messages, as the one box that bounds everything drawn since the
// last time: a key and a label far apart would go as most of the window,
// and so would a piece with whatever the message before drew. A wait of no
// time for no kind of message is such a point, so each piece goes on its own
// as soon as it is drawn. It dispatches nothing, and on Windows it returns
// at once.
void PutOnScreen()
{
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, 0, 0);
}

void PaintPiece(HDC memory, const RECT& piece, const std::function<void(HDC, const RECT&)>& paint)
{
    SetViewportOrgEx(memory, -piece.left, -piece.top, nullptr);
    SelectClipRgn(memory, nullptr);
    IntersectClipRect(memory, piece.left, piece.top, piece.right, piece.bottom);
    paint(memory, piece);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    SelectClipRgn(memory, nullptr);
}

namespace {

// Enough for the exercise line's frame at 200 %: the pieces of a click are
// a label's box or two.
constexpr int kMostKeptPixels = 1 << 17;

// The size of the largest piece.
SIZE CanvasSize(const std::vector<RECT>& pieces)
{
    SIZE size{0, 0};
    for (const RECT& piece : pieces) {
        size.cx = std::max<LONG>(size.cx, Width(piece));
        size.cy = std::max<LONG>(size.cy, Height(piece));
    }
    return size;
}

// Paints the pieces off screen, in memory, a DC with a canvas as large as
// the largest piece, and copies each to the window's DC.
void PaintPieces(HDC screen, HDC memory, const std::vector<RECT>& pieces,
                 const std::function<void(HDC, const RECT&)>& paint)
{
    for (const RECT& piece : pieces) {
        if (Width(piece) <= 0 || Height(piece) <= 0)
            continue;
        PaintPiece(memory, piece, paint);
        BitBlt(screen, piece.left, piece.top, Width(piece), Height(piece), memory, 0, 0, SRCCOPY);
        PutOnScreen();
    }
}

// The same on a canvas made for these pieces alone.
void PaintPieces(HDC screen, const std::vector<RECT>& pieces, const std::function<void(HDC, const RECT&)>& paint)
{
    const SIZE size = CanvasSize(pieces);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const TMemoryDc memory(CreateCompatibleDC(screen));
    // A DIB section: a bitmap made compatible with the screen would ask the
    // display for its colour depth at every paint.
    const TBitmap canvas = MakeDibSection(screen, size.cx, size.cy);
    const TSelection selectCanvas(memory.get(), canvas.get());
    PaintPieces(screen, memory.get(), pieces, paint);
}

} // namespace

void PaintUpdateRegion(HWND window, const std::function<void(HDC, const RECT&)>& paint)
{
    std::vector<RECT> pieces = UpdatePieces(window);
    PAINTSTRUCT ps;
    const HDC screen = BeginPaint(window, &ps);
    if (pieces.empty())
        pieces.push_back(ps.rcPaint);
    PaintPieces(screen, pieces, paint);
    EndPaint(window, &ps);
}

HDC TKeptCanvas::Ready(HDC screen, int width, int height)
{
    if (width <= width_ && height <= height_)
        return dc_.get();
    width = std::max(width, width_);
    height = std::max(height, height_);
    if (width * height > kMostKeptPixels)
        return nullptr;
    if (!dc_)
        dc_.reset(CreateCompatibleDC(screen));
    TBitmap canvas = MakeDibSection(screen, width, height);
    if (!dc_ || !canvas)
        return nullptr;
    SelectObject(dc_.get(), canvas.get());
    canvas_ = std::move(canvas);
    width_ = width;
    height_ = height;
    return dc_.get();
}

void TKeptCanvas::Clear()
{
    dc_.reset();
    canvas_.reset();
    width_ = 0;
    height_ = 0;
}

void PaintBoxes(HDC screen, TKeptCanvas& canvas, const std::vector<RECT>& boxes,
                const std::function<void(HDC, const RECT&)>& paint)
{
    const TGdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
    if (!changed)
        return;
    for (const RECT& box : boxes) {
        const TGdiObject<HRGN> one(CreateRectRgnIndirect(&box));
        if (one)
            CombineRgn(changed.get(), changed.get(), one.get(), RGN_OR);
    }
    std::vector<RECT> pieces = Pieces(changed.get());
    if (pieces.empty()) {
        RECT bounds{};
        if (GetRgnBox(changed.get(), &bounds) == NULLREGION)
            return;
        pieces.push_back(bounds);
    }
    const SIZE size = CanvasSize(pieces);
    if (const HDC kept = canvas.Ready(screen, size.cx, size.cy))
        PaintPieces(screen, kept, pieces, paint);
    else
        PaintPieces(screen, pieces, paint);
}
