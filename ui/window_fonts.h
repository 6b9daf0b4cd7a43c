#pragma once

#include <QFont>
#include <QString>

// The faces the window's design names, at a character height in pixels.
// "Times New Roman" and "Arial" resolve through fontconfig to their
// metric-compatible Liberation faces; "Arial Unicode MS", which Linux lacks,
// is substituted by the Arial face.
void InstallFontSubstitutions();
QFont WindowFont(const QString& family, int characterHeight, bool bold = false);

inline const QString kTimesNewRoman = QStringLiteral("Times New Roman");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kArialUnicode = QStringLiteral("Arial Unicode MS");
