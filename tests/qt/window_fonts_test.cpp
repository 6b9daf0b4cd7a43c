#include "window_fonts.h"

#include <gtest/gtest.h>

namespace {

// Which family the window asks for, given what the font database lists.
struct TFamilyCase {
    const char* what;
    QStringList installed;
    QString chosen;
};

TEST(InstalledFamily, TheDesignedFaceElseTheStandInElseTheDesignedOne)
{
    const QString serif = QStringLiteral("Liberation Serif");
    const TFamilyCase cases[] = {
        {"the designed face", {kTimesNewRoman, serif}, kTimesNewRoman},
        {"the designed face listed in other case", {QStringLiteral("TIMES NEW ROMAN"), serif}, kTimesNewRoman},
        {"only the stand-in", {QStringLiteral("DejaVu Sans"), serif}, serif},
        {"the stand-in listed in other case", {QStringLiteral("liberation serif")}, serif},
        {"neither: fontconfig substitutes", {QStringLiteral("DejaVu Serif")}, kTimesNewRoman},
        {"no fonts at all", {}, kTimesNewRoman},
    };
    for (const TFamilyCase& c : cases)
        EXPECT_EQ(InstalledFamily(kTimesNewRoman, serif, c.installed), c.chosen) << c.what;
}

} // namespace
