#pragma once

#include "delenie/form_definition.h"

#include <QFont>
#include <QString>
#include <QStringList>

// A face the window's design names, at a character height in pixels.
// "Times New Roman" and "Arial", where the machine lacks them, are drawn in
// their metric-compatible Liberation faces; "Arial Unicode MS", which Linux
// lacks, in the Arial face.
QFont WindowFont(const QString& family, int characterHeight, bool bold = false);

// The family to ask for among the installed ones (named as the font
// database lists them): the designed one if installed, else its stand-in if
// that is, else the designed one, for fontconfig to substitute.
QString InstalledFamily(const QString& family, const QString& standIn, const QStringList& installed);

inline const QString kTimesNewRoman = QString::fromUtf8(delenie::form::kTimesNewRoman);
inline const QString kArial = QString::fromUtf8(delenie::form::kArial);
inline const QString kArialUnicode = QString::fromUtf8(delenie::form::kArialUnicode);
