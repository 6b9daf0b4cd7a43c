#include "window_fonts.h"

#include <QStringList>

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(kArialUnicode, {kArial, QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(kArial, {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(kTimesNewRoman, {QStringLiteral("Liberation Serif")});
}

QFont WindowFont(const QString& family, int characterHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(characterHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
