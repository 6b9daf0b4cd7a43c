#pragma once

#include "button_look.h"
#include "gdi_object.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

// The finished pixels of buttons, one picture for each button and state it
// has changed to lately: made the first time a button shows that state
// after a change, by the window's own painting, and copied to the screen at
// the changes after.
// A button's repaint is then one copy, with no font to select and no theme
// to draw (under Wine each font selection reads the X resources again).
// None is made for the window's first paint, and all go when the theme, the
// colours or the scale change.
class TFinishedLooks {
public:
    using TPaint = std::function<void(HDC, const RECT&)>;

    // Copies the look of a button in a state to its box on the screen,
    // painted first with paint if not yet kept.
    void Put(HDC screen, std::size_t button, TButtonLook::TState state, const RECT& box, const TPaint& paint);
    void Clear();

private:
    struct TLook {
        std::size_t button;
        TButtonLook::TState state;
        int width;
        int height;
        TBitmap picture;
    };

    // Before the DC: no picture is selected into it when they go.
    std::vector<TLook> looks_; // the latest used last
    TMemoryDc dc_; // the one DC the pictures are drawn in and copied from
};
