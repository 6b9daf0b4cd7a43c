#include "window_fonts.h"

#include "delenie/form_definition.h"

#include <gtest/gtest.h>

namespace {

using delenie::form::kArial;
using delenie::form::kArialUnicode;
using delenie::form::kTimesNewRoman;

// Which family the window asks for, given what the font database lists.
struct TFamilyCase {
    const char* what;
    std::string_view designed;
    QStringList installed;
    QString chosen;
};

TEST(InstalledFamily, TheDesignedFaceElseTheFirstStandInInstalledElseTheDesignedOne)
{
    const QString times = QStringLiteral("Times New Roman");
    const QString arial = QStringLiteral("Arial");
    const QString serif = QStringLiteral("Liberation Serif");
    const QString sans = QStringLiteral("Liberation Sans");
    const TFamilyCase cases[] = {
        {"the designed face", kTimesNewRoman, {times, serif}, times},
        {"the designed face listed in other case", kTimesNewRoman, {QStringLiteral("TIMES NEW ROMAN"), serif}, times},
        {"only the stand-in", kTimesNewRoman, {QStringLiteral("DejaVu Sans"), serif}, serif},
        {"the stand-in listed in other case", kTimesNewRoman, {QStringLiteral("liberation serif")}, serif},
        {"neither: fontconfig substitutes", kTimesNewRoman, {QStringLiteral("DejaVu Serif")}, times},
        {"no fonts at all", kTimesNewRoman, {}, times},
        {"Arial Unicode MS where Arial is", kArialUnicode, {arial, sans}, arial},
        {"Arial Unicode MS in Arial's stand-in", kArialUnicode, {sans, serif}, sans},
        {"Arial Unicode MS installed", kArialUnicode, {QStringLiteral("Arial Unicode MS"), arial}, QStringLiteral("Arial Unicode MS")},
        {"Arial Unicode MS and no stand-in: fontconfig substitutes", kArialUnicode, {serif}, QStringLiteral("Arial Unicode MS")},
        {"Arial in its stand-in", kArial, {sans}, sans},
        {"a face with no stand-in", "Tahoma", {sans, serif}, QStringLiteral("Tahoma")},
    };
    for (const TFamilyCase& c : cases)
        EXPECT_EQ(InstalledFamily(c.designed, c.installed), c.chosen) << c.what;
}

} // namespace
