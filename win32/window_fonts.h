#pragma once

#include "gdi_object.h"

#include "delenie/form_definition.h"

#include <string>

// The face a design family is drawn in here: the family itself where it is
// installed, else the first of its stand-ins (delenie/face_stand_ins.h) that
// is, else the family, for the font mapper to match by its kind.
std::wstring InstalledFamily(std::string_view family);

// A control's font at a DPI: its character height (the em without internal
// leading) scaled, as a negative lfHeight.
TFont WindowFont(const delenie::form::TFontDef& font, UINT dpi);
