#pragma once

#include "gdi_object.h"

#include "delenie/form_definition.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The faces a window's design families are drawn in here: the family itself
// where it is installed, else the first of its stand-ins
// (delenie/face_stand_ins.h) that is, else the family, for the font mapper to
// match by its kind. Each face is looked for once, by asking the font mapper
// which face it draws the first font that names it in (the description of
// that font, size and weight, is given with the family): that readies the
// font for drawing, which the window needs anyway, where an enumeration of
// the system's fonts would cost about half a millisecond a face at start-up.
class TDrawnFaces {
public:
    std::wstring Of(std::string_view family, const LOGFONTW& description);

private:
    bool IsInstalled(std::string_view face, LOGFONTW description);

    std::vector<std::pair<std::string, bool>> installed_;
};

// A control's font at a DPI: its character height (the em without internal
// leading) scaled, as a negative lfHeight.
TFont WindowFont(const delenie::form::TFontDef& font, UINT dpi, TDrawnFaces& faces);
