#include "window_fonts.h"

#include "screen_dpi.h"
#include "wide_text.h"

#include "delenie/face_stand_ins.h"

#include <algorithm>
#include <cwchar>

namespace {

// A face name into a font's description; false where it does not fit.
bool SetFace(LOGFONTW& description, const std::wstring& face)
{
    if (face.size() >= LF_FACESIZE)
        return false;
    std::wmemcpy(description.lfFaceName, face.c_str(), face.size() + 1);
    return true;
}

// Whether the system's font mapper draws the description in the face it
// names, as it does where that face is installed; for a missing face it
// picks another. Asking it readies the font for drawing, which the window
// would do next with the same description anyway.
bool DrawnInNamedFace(const LOGFONTW& description)
{
    const TFont font(CreateFontIndirectW(&description));
    if (!font)
        return false;
    const TScreenDc screen;
    const TSelection selectFont(screen.get(), font.get());
    wchar_t drawn[LF_FACESIZE]{};
    return GetTextFaceW(screen.get(), LF_FACESIZE, drawn) > 0 && lstrcmpiW(drawn, description.lfFaceName) == 0;
}

// The kind of face the design names, so that where the face itself is
// missing the system's font mapper picks a face of the same kind: a serif
// for "Times New Roman", a sans serif for the others.
BYTE PitchAndFamilyOf(std::string_view family)
{
    return VARIABLE_PITCH | (family == delenie::form::kTimesNewRoman ? FF_ROMAN : FF_SWISS);
}

} // namespace

std::wstring TDrawnFaces::Of(std::string_view family, const LOGFONTW& description)
{
    return Widen(delenie::form::DrawnFace(
        family, [this, &description](std::string_view face) { return IsInstalled(face, description); }));
}

bool TDrawnFaces::IsInstalled(std::string_view face, LOGFONTW description)
{
    const auto known = std::find_if(installed_.begin(), installed_.end(), [face](const auto& entry) { return entry.first == face; });
    if (known != installed_.end())
        return known->second;
    const bool drawn = SetFace(description, Widen(face)) && DrawnInNamedFace(description);
    return installed_.emplace_back(std::string(face), drawn).second;
}

TFont WindowFont(const delenie::form::TFontDef& font, UINT dpi, TDrawnFaces& faces)
{
    LOGFONTW description{};
    description.lfHeight = -Scaled(font.characterHeight, dpi);
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = PitchAndFamilyOf(font.family);
    SetFace(description, faces.Of(font.family, description));
    return TFont(CreateFontIndirectW(&description));
}
