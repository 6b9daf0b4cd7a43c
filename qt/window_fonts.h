#pragma once

#include "delenie/form_definition.h"

#include <QFont>
#include <QString>

// A face the window's design names, at a character height in pixels.
// "Times New Roman" and "Arial", where the machine lacks them, are drawn in
// their metric-compatible Liberation faces; "Arial Unicode MS", which Linux
// lacks, in the Arial face.
QFont WindowFont(const QString& family, int characterHeight, bool bold = false);

inline const QString kTimesNewRoman = QString::fromUtf8(delenie::form::kTimesNewRoman);
inline const QString kArial = QString::fromUtf8(delenie::form::kArial);
inline const QString kArialUnicode = QString::fromUtf8(delenie::form::kArialUnicode);
