#include "application_title.h"

#include "delenie/title_stem.h"

#include <string_view>

QString ApplicationTitle(const QString& programPath)
{
    const std::u16string_view path(reinterpret_cast<const char16_t*>(programPath.utf16()),
                                   static_cast<std::size_t>(programPath.size()));
    const std::u16string_view stem = delenie::form::TitleStem(path, std::u16string_view(u"/"));
    const QString name = QString::fromUtf16(stem.data(), static_cast<qsizetype>(stem.size()));
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}
