#pragma once

#include "form_controls.h"
#include "gdi_object.h"
#include "window_fonts.h"

#include "delenie/form_definition.h"

#include <windows.h>

#include <utility>
#include <vector>

// The form drawn at a DPI: the monitor's, or less where the window would not
// fit the monitor's work area at it (see screen_fit.h). Lays the controls out
// at it, with their fonts, and gives the window's size and region.
class TFormScale {
public:
    UINT Dpi() const { return dpi_; }
    int ClientWidth() const;
    int ClientHeight() const;

    // Every control's box and font at that DPI; each auto-size label takes
    // its text's size. The exercise line is the flow's to lay out after it.
    void Apply(UINT dpi, TFormControls& controls);

    // An auto-size label takes its text's size in its own font as one line;
    // an empty text is measured as one space. Its left and top stay.
    static void FitLabel(TFormControl& label);

    // The window's rounded region at this scale, handed to the system.
    void SetRegion(HWND window) const;

private:
    void KeepInsideCard(TFormControl& label);

    UINT dpi_ = 96;
    // One font of each face, size and weight the controls use, at dpi_:
    // nine for the form's 25 labels and buttons.
    std::vector<std::pair<delenie::form::TFontDef, TFont>> fonts_;
    TDrawnFaces faces_; // kept across DPI changes: the installed faces stay
};
