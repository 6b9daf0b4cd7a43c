#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>

// A face the window's design names, at a character height in pixels, drawn
// in the first face of its stand-ins (delenie/face_stand_ins.h) installed.
QFont WindowFont(std::string_view family, int characterHeight, bool bold = false);

// The family to ask for among the installed ones (named as the font
// database lists them, in any case): the designed one if installed, else the
// first of its stand-ins that is, else the designed one, for fontconfig to
// substitute.
QString InstalledFamily(std::string_view family, const QStringList& installed);
