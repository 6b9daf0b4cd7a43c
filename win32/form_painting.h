#pragma once

#include "button_look.h"
#include "button_press.h"
#include "form_controls.h"
#include "form_scale.h"

#include <windows.h>

#include <cstddef>

// How the window paints its controls: what changes is invalidated, and
// WM_PAINT paints the card, the labels, the frame and the buttons in
// painting order where the update region lies.
class TFormPainting {
public:
    // The window, its controls, its scale and the mouse's press on its
    // buttons must outlive the painting.
    TFormPainting(HWND window, const TFormControls& controls, const TFormScale& scale, const TButtonPress& press);

    // WM_PAINT.
    void PaintUpdateRegion() const;
    // What lies in a box, or a button's look, has changed.
    void Invalidate(const RECT& box) const;
    void InvalidateButton(std::size_t button) const;
    // The verdict's colour from now on; false where it is the same.
    bool SetVerdictColour(COLORREF colour);
    // The theme or the system colours changed: every control is drawn anew.
    void ThemeChanged();
    void ColoursChanged() const;

private:
    void Paint(HDC dc, const RECT& dirty) const;
    void PaintLabel(HDC dc, const TFormControl& label) const;

    HWND window_;
    const TFormControls& controls_;
    const TFormScale& scale_;
    const TButtonPress& press_;
    COLORREF verdictColour_ = 0;
    TButtonLook buttonLook_;
};
