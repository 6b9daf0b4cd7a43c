#pragma once

#include "button_look.h"
#include "button_press.h"
#include "finished_looks.h"
#include "form_controls.h"
#include "form_scale.h"
#include "update_painting.h"

#include <windows.h>

#include <cstddef>
#include <vector>

// How the window paints its controls: the card, the labels, the frame and
// the buttons in painting order, for the whole window or the part that
// changed.
class TFormPainting {
public:
    // The window, its controls, its scale and the mouse's press on its
    // buttons must outlive the painting.
    TFormPainting(HWND window, const TFormControls& controls, const TFormScale& scale, const TButtonPress& press);

    // WM_PAINT.
    void PaintUpdateRegion();
    // What changed in a box, or in a button's look, is painted.
    void Repaint(const RECT& box);
    void RepaintButton(std::size_t button);
    // The verdict's colour from now on; false where it is the same.
    bool SetVerdictColour(COLORREF colour);

    // A message is being handled, one inside another maybe; what they
    // change is painted once the outermost one is handled.
    void MessageBegins() { ++handling_; }
    void MessageHandled();

    // The theme, the system colours or the scale changed.
    void ThemeChanged();
    void ColoursChanged();
    void ScaleChanged();

private:
    void Paint(HDC dc, const RECT& dirty) const;
    void PaintLabel(HDC dc, const TFormControl& label) const;
    bool OnPlainCard(std::size_t control) const;
    bool AloneOnCard(std::size_t control) const;
    void PaintChanged();

    HWND window_;
    const TFormControls& controls_;
    const TFormScale& scale_;
    const TButtonPress& press_;
    COLORREF verdictColour_ = 0;
    TButtonLook buttonLook_;
    TFinishedLooks finishedLooks_; // of the buttons the mouse has changed, at the scale's DPI
    int handling_ = 0; // messages being handled, one inside another
    std::vector<RECT> changed_; // boxes to paint once they are all handled
    TKeptCanvas changeCanvas_; // to paint them on, with the fonts of the scale's DPI
    std::vector<std::size_t> changedButtons_; // buttons to repaint then
};
