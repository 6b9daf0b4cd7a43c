#include "window_fonts.h"

#include "screen_dpi.h"
#include "wide_text.h"

#include "delenie/face_stand_ins.h"

#include <algorithm>
#include <cwchar>

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one face is enough
}

bool FamilyIsInstalled(const std::wstring& family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (family.size() >= LF_FACESIZE)
        return false;
    std::wmemcpy(wanted.lfFaceName, family.c_str(), family.size() + 1);
    bool found = false;
    const TScreenDc screen;
    EnumFontFamiliesExW(screen.get(), &wanted, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The kind of face the design names, so that where the face itself is
// missing the system's font mapper picks a face of the same kind: a serif
// for "Times New Roman", a sans serif for the others.
BYTE PitchAndFamilyOf(std::string_view family)
{
    return VARIABLE_PITCH | (family == delenie::form::kTimesNewRoman ? FF_ROMAN : FF_SWISS);
}

} // namespace

std::wstring TDrawnFaces::Of(std::string_view family)
{
    return Widen(delenie::form::DrawnFace(family, [this](std::string_view face) { return IsInstalled(face); }));
}

bool TDrawnFaces::IsInstalled(std::string_view face)
{
    const auto known = std::find_if(installed_.begin(), installed_.end(), [face](const auto& entry) { return entry.first == face; });
    if (known != installed_.end())
        return known->second;
    return installed_.emplace_back(std::string(face), FamilyIsInstalled(Widen(face))).second;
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
    const std::wstring face = faces.Of(font.family);
    if (face.size() < LF_FACESIZE)
        std::wmemcpy(description.lfFaceName, face.c_str(), face.size() + 1);
    return TFont(CreateFontIndirectW(&description));
}
