#include "window_fonts.h"

#include "delenie/face_stand_ins.h"

#include <QFontDatabase>

#include <map>

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The designed families as this machine draws them, read from the font
// database once: every look-up of a family the machine lacks runs through
// fontconfig's alias and substitution rules, which cost more than the rest
// of the window's fonts together.
QString DrawnFamily(std::string_view family)
{
    static const std::map<std::string_view, QString> drawn = [] {
        const QStringList families = QFontDatabase::families();
        std::map<std::string_view, QString> faces;
        for (const delenie::form::TFaceStandIn& entry : delenie::form::kFaceStandIns)
            faces.emplace(entry.designed, InstalledFamily(entry.designed, families));
        return faces;
    }();
    const auto found = drawn.find(family);
    return found != drawn.end() ? found->second : FromUtf8(family);
}

} // namespace

QString InstalledFamily(std::string_view family, const QStringList& installed)
{
    const auto has = [&installed](std::string_view face) {
        return installed.contains(FromUtf8(face), Qt::CaseInsensitive);
    };
    return FromUtf8(delenie::form::DrawnFace(family, has));
}

QFont WindowFont(std::string_view family, int characterHeight, bool bold)
{
    QFont font(DrawnFamily(family));
    font.setPixelSize(characterHeight);
    font.setBold(bold);
    // Every text of the window is Cyrillic, Latin digits and punctuation,
    // which the faces hold: no fallback faces need to be merged in.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}
