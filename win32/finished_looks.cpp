#include "finished_looks.h"

#include "update_painting.h"

#include <algorithm>

namespace {

// Three keys' worth of looks (plain, lit, pressed): those of the keys the
// pointer goes between. Beyond that the one used longest ago goes, so that
// a pupil who has touched every key does not keep 45 pictures.
constexpr std::size_t kMostKept = 9;

} // namespace

void TFinishedLooks::Put(HDC screen, std::size_t button, TButtonLook::TState state, const RECT& box,
                         const TPaint& paint)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (width <= 0 || height <= 0)
        return;
    if (!dc_)
        dc_.reset(CreateCompatibleDC(screen));
    if (!dc_) {
        paint(screen, box);
        return;
    }
    auto kept = std::find_if(looks_.begin(), looks_.end(), [&](const TLook& look) {
        return look.button == button && look.state == state && look.width == width && look.height == height;
    });
    if (kept != looks_.end()) {
        // The latest used last.
        std::rotate(kept, kept + 1, looks_.end());
        kept = looks_.end() - 1;
    } else {
        TBitmap picture = MakeDibSection(screen, width, height);
        if (!picture) {
            paint(screen, box);
            return;
        }
        const TSelection selectPicture(dc_.get(), picture.get());
        // Drawn where the box is, as a piece of a paint is.
        PaintPiece(dc_.get(), box, paint);
        if (looks_.size() == kMostKept)
            looks_.erase(looks_.begin());
        kept = looks_.insert(looks_.end(), {button, state, width, height, std::move(picture)});
    }
    const TSelection selectPicture(dc_.get(), kept->picture.get());
    BitBlt(screen, box.left, box.top, width, height, dc_.get(), 0, 0, SRCCOPY);
}

void TFinishedLooks::Clear()
{
    looks_.clear();
}
