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

// Paints a piece of the window into a memory DC whose canvas starts at the
// piece's top left corner, clipped to the piece.
void PaintPiece(HDC memory, const RECT& piece, const std::function<void(HDC, const RECT&)>& paint)
{
    SetViewportOrgEx(memory, -piece.left, -piece.top, nullptr);
    SelectClipRgn(memory, nullptr);
    IntersectClipRect(memory, piece.left, piece.top, piece.right, piece.bottom);
    paint(memory, piece);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    SelectClipRgn(memory, nullptr);
}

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

// Paints the pieces off screen, on one canvas as large as the largest, and
// copies each to the window's DC.
void PaintPieces(HDC screen, const std::vector<RECT>& pieces, const std::function<void(HDC, const RECT&)>& paint)
{
    const SIZE size = CanvasSize(pieces);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const TMemoryDc memory(CreateCompatibleDC(screen));
    // 32 bits a pixel whatever the display's depth: each piece is drawn the
    // same and converted only when it is copied.
    const TBitmap canvas = MakeDibSection(screen, size.cx, size.cy);
    if (!memory || !canvas) {
        for (const RECT& piece : pieces)
            paint(screen, piece);
        return;
    }
    const TSelection selectCanvas(memory.get(), canvas.get());
    for (const RECT& piece : pieces) {
        if (Width(piece) <= 0 || Height(piece) <= 0)
            continue;
        PaintPiece(memory.get(), piece, paint);
        BitBlt(screen, piece.left, piece.top, Width(piece), Height(piece), memory.get(), 0, 0, SRCCOPY);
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
