#pragma once

#include "gdi_object.h"

#include "delenie/form_definition.h"

#include <windows.h>

#include <string>
#include <vector>

// One control of the form as the window holds it. The controls are no
// windows of their own: the window paints them and finds the one under the
// mouse.
struct TFormControl {
    const delenie::form::TControlDef* def;
    RECT box{}; // client pixels at the DPI the window is drawn at
    HFONT font = nullptr; // the window's font of its face and size, or its own
    TFont ownFont; // a narrowed font of its own, where its text must fit
    std::wstring text; // a label's current text, a button's caption
};

// In painting order, as in the form definition.
using TFormControls = std::vector<TFormControl>;
