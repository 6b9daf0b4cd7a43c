#include "delenie/form_definition.h"
#include "delenie/scale_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using delenie::form::ChooseScale;
using delenie::form::kScreenLeft;
using delenie::form::kScreenTop;
using delenie::form::kWindowHeight;
using delenie::form::kWindowWidth;
using delenie::form::LargestFittingDpi;
using delenie::form::LargestFittingScale;
using delenie::form::TScaleChoice;
using delenie::form::TScaleRoom;

// The window as the program places it: 393 x 612 at 120, 40.
TScaleRoom Screen(int width, int height)
{
    return {.windowLeft = kScreenLeft, .windowTop = kScreenTop, .windowWidth = kWindowWidth,
            .windowHeight = kWindowHeight, .availableRight = width, .availableBottom = height};
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TCase {
    const char* what;
    int screenWidth;
    int screenHeight;
    double wanted;
    double scale;
    bool replaced;
};

// Shown in a failure's message instead of the case's bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.what; }

class ChooseScaleTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ChooseScaleTest, DrawsAtTheNearestAllowedScale)
{
    const TCase& c = GetParam();
    const TScaleChoice choice = ChooseScale(c.wanted, Screen(c.screenWidth, c.screenHeight));
    EXPECT_DOUBLE_EQ(choice.scale, c.scale) << c.what;
    EXPECT_EQ(choice.replaced, c.replaced) << c.what;
}

// A case's name for ctest -R: its description, letters and digits kept, the
// rest as single underscores ("2x on 1280x1024" -> "2x_on_1280x1024").
std::string CaseName(const ::testing::TestParamInfo<TCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ChooseScaleTest, ::testing::Values(
    // 2x on a screen that holds it, and a fractional scale that fits, stay.
    TCase{"2x on 1600x1400", 1600, 1400, 2, 2, false},
    TCase{"1.5x on 1280x1024", 1280, 1024, 1.5, 1.5, false},
    TCase{"1x on 1024x768", 1024, 768, 1, 1, false},
    // 2x on 1280x1024 would end at y = 1264: 40 / 25 = 1.6 ends at 1019.
    TCase{"2x on 1280x1024", 1280, 1024, 2, 1.6, true},
    TCase{"1000 on 1280x1024", 1280, 1024, 1000, 1.6, true},
    TCase{"1e308 on 1280x1024", 1280, 1024, 1e308, 1.6, true},
    TCase{"infinity on 1600x1400", 1600, 1400, kInf, 40.0 / 18, true},
    TCase{"104 (10000 dpi) on 1024x768", 1024, 768, 10000.0 / 96, 40.0 / 34, true},
    TCase{"0", 1280, 1024, 0, 1, true},
    TCase{"minus 1", 1280, 1024, -1, 1, true},
    TCase{"minus infinity", 1280, 1024, -kInf, 1, true},
    TCase{"0.5", 1280, 1024, 0.5, 1, true},
    TCase{"not a number", 1280, 1024, kNaN, 1, true},
    // Where even 1 does not fit, 1 it is; asked for, it is not replaced.
    TCase{"1x on 800x600", 800, 600, 1, 1, false},
    TCase{"2x on 800x600", 800, 600, 2, 1, true}
), CaseName);

// On every screen size the largest scale fits, the next larger of its kind
// does not, and the window's corner stays on whole logical pixels.
TEST(LargestFittingScaleTest, FitsKeepsTheCornerWholeAndCannotGrow)
{
    for (int width = 400; width <= 4000; width += 37) {
        for (int height = 600; height <= 3000; height += 29) {
            const TScaleRoom room = Screen(width, height);
            const double scale = LargestFittingScale(room);
            ASSERT_GE(scale, 1);
            const bool fitsAtOne = kScreenLeft + kWindowWidth <= width && kScreenTop + kWindowHeight <= height;
            if (!fitsAtOne) {
                ASSERT_EQ(scale, 1) << width << "x" << height;
                continue;
            }
            const double n = kScreenTop / scale;
            ASSERT_NEAR(n, std::round(n), 1e-9) << width << "x" << height;
            ASSERT_LE(kScreenLeft + std::round(kWindowWidth * scale), width) << width << "x" << height;
            ASSERT_LE(kScreenTop + std::round(kWindowHeight * scale), height) << width << "x" << height;
            const double larger = kScreenTop / (std::round(n) - 1);
            if (std::round(n) > 1) {
                ASSERT_TRUE(kScreenLeft + kWindowWidth * larger > width || kScreenTop + kWindowHeight * larger > height)
                    << width << "x" << height;
            }
        }
    }
}

struct TDpiCase {
    int screenWidth;
    int screenHeight;
    int dpi;
    int drawn;
};

void PrintTo(const TDpiCase& c, std::ostream* out)
{
    *out << c.dpi << " dpi on " << c.screenWidth << "x" << c.screenHeight;
}

std::string DpiCaseName(const ::testing::TestParamInfo<TDpiCase>& info)
{
    const TDpiCase& c = info.param;
    return std::to_string(c.dpi) + "dpi_on_" + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight);
}

class LargestFittingDpiTest : public ::testing::TestWithParam<TDpiCase> {};

// 612 px at 114 dpi are 727 rows, which end at 767 on a 768-row screen; at
// 115 they would be 733. 1920 x 1080 holds 163 dpi: 1039 rows end at 1079.
TEST_P(LargestFittingDpiTest, DrawsAtTheScreensDpiOrAsNearAsFits)
{
    const TDpiCase& c = GetParam();
    EXPECT_EQ(LargestFittingDpi(c.dpi, Screen(c.screenWidth, c.screenHeight)), c.drawn)
        << c.dpi << " dpi on " << c.screenWidth << " x " << c.screenHeight;
}

INSTANTIATE_TEST_SUITE_P(SchoolScreens, LargestFittingDpiTest, ::testing::Values(
    TDpiCase{1024, 768, 96, 96}, TDpiCase{1024, 768, 120, 114}, TDpiCase{1024, 768, 144, 114},
    TDpiCase{1024, 768, 192, 114}, TDpiCase{1366, 768, 96, 96}, TDpiCase{1366, 768, 120, 114},
    TDpiCase{1366, 768, 144, 114}, TDpiCase{1366, 768, 192, 114}, TDpiCase{1920, 1080, 96, 96},
    TDpiCase{1920, 1080, 120, 120}, TDpiCase{1920, 1080, 144, 144}, TDpiCase{1920, 1080, 192, 163},
    // Narrow before it is low: 120 + 393 * 130 / 96 = 652 columns.
    TDpiCase{652, 2000, 192, 130},
    // Too small even at 96, and a screen below 96: drawn at their own.
    TDpiCase{800, 600, 144, 96}, TDpiCase{1024, 768, 72, 72}
), DpiCaseName);

} // namespace
