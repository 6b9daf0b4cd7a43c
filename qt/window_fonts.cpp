#include "window_fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// The face each family of the design stands for where the machine lacks it.
const QHash<QString, QString>& StandIns()
{
    static const QHash<QString, QString> standIns{
        {kTimesNewRoman, QStringLiteral("Liberation Serif")},
        {kArial, QStringLiteral("Liberation Sans")},
    };
    return standIns;
}

// Asks for a face the font database holds by its own name: a family it
// lacks would be looked up through fontconfig's aliases and fallback lists
// first, for every family at start-up.
QString InstalledFamily(const QString& family)
{
    const QString standIn = StandIns().value(family);
    if (!standIn.isEmpty() && !QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(standIn))
        return standIn;
    return family;
}

} // namespace

QFont WindowFont(const QString& family, int characterHeight, bool bold)
{
    // "Arial Unicode MS" is not on Linux: its texts are drawn in the Arial face.
    QFont font(InstalledFamily(family == kArialUnicode ? kArial : family));
    font.setPixelSize(characterHeight);
    font.setBold(bold);
    // Every text of the window is Cyrillic, Latin digits and punctuation,
    // which the faces hold: no fallback faces need to be merged in.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}
