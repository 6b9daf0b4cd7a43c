// The window moved to a screen of another DPI: Wine never sends WM_DPICHANGED,
// so the test sends it as Windows does, and reads the window back through
// its size, its region and the places of its items. Where the monitor's work
// area cannot hold the window at the new DPI, it is drawn at less.

#include "Unit1.h"
#include "screen_dpi.h"

#include "delenie/form_definition.h"
#include "delenie/random_source.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace form = delenie::form;

namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + ", " + std::to_string(r.top) + " – " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom);
}

class FormDpi : public ::testing::Test {
protected:
    RECT ItemBox(const std::wstring& key) const
    {
        for (std::size_t i = 0; i < form_.ScreenReader().ControlCount(); ++i) {
            const TAccessibleItem item = form_.ScreenReader().Control(i);
            if (item.description == key || item.name == key)
                return item.clientRect;
        }
        ADD_FAILURE() << "no item " << std::string(key.begin(), key.end());
        return {};
    }

    void MoveToDpi(UINT dpi, POINT place)
    {
        // The system suggests a rectangle; its size is its own rounding.
        RECT suggested{place.x, place.y, place.x + form::kWindowWidth * static_cast<int>(dpi) / 96,
                       place.y + form::kWindowHeight * static_cast<int>(dpi) / 96};
        SendMessageW(form_.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    void ExpectScaledTo(UINT dpi, POINT place)
    {
        const int width = Scaled(form::kWindowWidth, dpi);
        const int height = Scaled(form::kWindowHeight, dpi);
        RECT window{};
        GetWindowRect(form_.Window(), &window);
        EXPECT_EQ(Text(window), Text({place.x, place.y, place.x + width, place.y + height}));
        RECT region{};
        ASSERT_NE(GetWindowRgnBox(form_.Window(), &region), ERROR);
        EXPECT_EQ(Text(region), Text({0, 0, width, height})) << "the region at " << dpi << " dpi";

        const auto dividend = form::FindControl("L_pr1")->place;
        EXPECT_EQ(ItemBox(L"делимое").left, Scaled(dividend.left, dpi));
        EXPECT_EQ(ItemBox(L"делимое").top, Scaled(dividend.top, dpi));
        const wchar_t* line[] = {L"делимое", L"знак действия", L"делитель", L"ответ"};
        for (std::size_t i = 1; i < std::size(line); ++i)
            EXPECT_EQ(ItemBox(line[i - 1]).right, ItemBox(line[i]).left) << "the exercise line at " << dpi << " dpi";
        EXPECT_EQ(Text(ItemBox(L"7")), Text(Scaled(form::KeypadPlace(0, 0), dpi)));
        // Left of the inner outline's stroke, which starts at column 384 at
        // 96 dpi (its centre line 385.5, 3 pixels wide).
        EXPECT_LE(ItemBox(L"на натуральное число").right, 384 * static_cast<int>(dpi) / 96)
            << "«на натуральное число» at " << dpi << " dpi";
    }

    delenie::TRandomSource draws_{7};
    TForm1 form_{GetModuleHandleW(nullptr), draws_};
};

TEST_F(FormDpi, FollowsTheScreenUpAndBack)
{
    ASSERT_NE(form_.Window(), nullptr);
    form_.Show(SW_SHOWNOACTIVATE);
    const UINT start = WindowDpi(form_.Window());
    ExpectScaledTo(start, {form::kScreenLeft, form::kScreenTop});

    MoveToDpi(144, {200, 100});
    ExpectScaledTo(144, {200, 100});
    MoveToDpi(120, {150, 60});
    ExpectScaledTo(120, {150, 60});
    MoveToDpi(96, {120, 40});
    ExpectScaledTo(96, {120, 40});
}

RECT WorkArea(POINT place)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// At 200 % the window would be 786 × 1224; no screen of the test's is that
// high, so the window is drawn at the most that fits below the new place.
TEST_F(FormDpi, DrawnSmallerWhereTheNewDpiDoesNotFit)
{
    ASSERT_NE(form_.Window(), nullptr);
    form_.Show(SW_SHOWNOACTIVATE);
    const POINT place{200, 100};
    const RECT work = WorkArea(place);
    ASSERT_LT(work.bottom - place.y, Scaled(form::kWindowHeight, 192)) << "the screen holds 200 %";
    MoveToDpi(192, place);

    RECT window{};
    GetWindowRect(form_.Window(), &window);
    EXPECT_EQ(window.left, place.x);
    EXPECT_EQ(window.top, place.y);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    // Of the sizes the form has between 96 and 192 dpi, the largest that fits.
    UINT drawn = 0;
    for (UINT dpi = 96; dpi <= 192; ++dpi)
        if (Scaled(form::kWindowHeight, dpi) == window.bottom - window.top)
            drawn = dpi;
    ASSERT_GT(drawn, 96U) << "height " << window.bottom - window.top;
    EXPECT_GT(place.y + Scaled(form::kWindowHeight, drawn + 1), work.bottom) << "drawn at " << drawn << " dpi";
    ExpectScaledTo(drawn, place);
}

} // namespace
