#pragma once

#include <QFont>
#include <QString>

// A face the window's design names, at a character height in pixels.
// "Times New Roman" and "Arial", where the machine lacks them, are drawn in
// their metric-compatible Liberation faces; "Arial Unicode MS", which Linux
// lacks, in the Arial face.
QFont WindowFont(const QString& family, int characterHeight, bool bold = false);

inline const QString kTimesNewRoman = QStringLiteral("Times New Roman");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kArialUnicode = QStringLiteral("Arial Unicode MS");
