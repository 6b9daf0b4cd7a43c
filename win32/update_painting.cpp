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

namespace {

// Paints the pieces off screen and copies each to the window's DC.
void PaintPieces(HDC screen, const std::vector<RECT>& pieces, const std::function<void(HDC, const RECT&)>& paint)
{
    int canvasWidth = 0;
    int canvasHeight = 0;
    for (const RECT& piece : pieces) {
        canvasWidth = std::max(canvasWidth, Width(piece));
        canvasHeight = std::max(canvasHeight, Height(piece));
    }
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return;
    // One canvas, as large as the largest piece, for all of them.
    const TMemoryDc memory(CreateCompatibleDC(screen));
    // A DIB section: a bitmap made compatible with the screen would ask the
    // display for its colour depth at every paint.
    const TBitmap canvas = MakeDibSection(screen, canvasWidth, canvasHeight);
    const TSelection selectCanvas(memory.get(), canvas.get());
    for (const RECT& piece : pieces) {
        if (Width(piece) <= 0 || Height(piece) <= 0)
            continue;
        SetViewportOrgEx(memory.get(), -piece.left, -piece.top, nullptr);
        SelectClipRgn(memory.get(), nullptr);
        IntersectClipRect(memory.get(), piece.left, piece.top, piece.right, piece.bottom);
        paint(memory.get(), piece);
        SetViewportOrgEx(memory.get(), 0, 0, nullptr);
        BitBlt(screen, piece.left, piece.top, Width(piece), Height(piece), memory.get(), 0, 0, SRCCOPY);
        PutOnScreen();
    }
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

void PaintBoxes(HDC screen, const std::vector<RECT>& boxes, const std::function<void(HDC, const RECT&)>& paint)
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
    PaintPieces(screen, pieces, paint);
}
