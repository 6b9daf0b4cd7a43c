#include "window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The designed families as this machine draws them, read from the font
// database once: every look-up of a family the machine lacks runs through
// fontconfig's alias and substitution rules, which cost more than the rest
// of the window's fonts together.
struct TInstalledFamilies {
    QString timesNewRoman;
    QString arial;
};

const TInstalledFamilies& Installed()
{
    static const TInstalledFamilies installed = [] {
        const QStringList families = QFontDatabase::families();
        return TInstalledFamilies{
            InstalledFamily(kTimesNewRoman, QStringLiteral("Liberation Serif"), families),
            InstalledFamily(kArial, QStringLiteral("Liberation Sans"), families),
        };
    }();
    return installed;
}

} // namespace

QString InstalledFamily(const QString& family, const QString& standIn, const QStringList& installed)
{
    const auto has = [&installed](const QString& name) { return installed.contains(name, Qt::CaseInsensitive); };
    return !has(family) && has(standIn) ? standIn : family;
}

QFont WindowFont(const QString& family, int characterHeight, bool bold)
{
    // "Arial Unicode MS" is not on Linux: its texts are drawn in the Arial face.
    QFont font(family == kTimesNewRoman                       ? Installed().timesNewRoman
               : family == kArial || family == kArialUnicode ? Installed().arial
                                                               : family);
    font.setPixelSize(characterHeight);
    font.setBold(bold);
    // Every text of the window is Cyrillic, Latin digits and punctuation,
    // which the faces hold: no fallback faces need to be merged in.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}
