// What the mouse changes is invalidated and painted in WM_PAINT: a button's
// look and the answer its click changes, and nothing else. Their pixels must
// be those that painting the whole window afresh gives, whichever state, and
// again after a move to a screen of another DPI.

#include "Unit1.h"
#include "gdi_object.h"
#include "screen_dpi.h"

#include "delenie/form_definition.h"
#include "delenie/random_source.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace form = delenie::form;

namespace {

using TPixels = std::vector<std::uint32_t>;

// What the window shows in a box, read back from its DC.
TPixels Pixels(HWND window, const RECT& box)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const TScreenDc screen(window);
    const TMemoryDc memory(CreateCompatibleDC(screen.get()));
    const BITMAPINFO info = TopDownRgb32(width, height);
    void* bits = nullptr;
    const TBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap)
        return {};
    const TSelection select(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), box.left, box.top, SRCCOPY);
    GdiFlush();
    TPixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
    return pixels;
}

LPARAM At(const RECT& box)
{
    return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

class ButtonRepaint : public ::testing::Test {
protected:
    HWND Window() const { return form_.Window(); }

    RECT AnswerBox() const { return ItemBox(L"ответ"); }

    std::vector<RECT> Buttons() const
    {
        std::vector<RECT> boxes;
        for (std::size_t i = 0; i < form_.ScreenReader().ControlCount(); ++i)
            if (form_.ScreenReader().Control(i).role == TAccessibleItem::TRole::PushButton)
                boxes.push_back(form_.ScreenReader().Control(i).clientRect);
        return boxes;
    }

    RECT Box(const std::wstring& name) const
    {
        for (std::size_t i = 0; i < form_.ScreenReader().ControlCount(); ++i) {
            const TAccessibleItem item = form_.ScreenReader().Control(i);
            if (item.role == TAccessibleItem::TRole::PushButton && item.name == name)
                return item.clientRect;
        }
        ADD_FAILURE() << "no button " << std::string(name.begin(), name.end());
        return {};
    }

    // The box as the mouse's change left it once painted, and the same box
    // once the whole window has been painted again: the two must agree.
    // Gives the former.
    TPixels ExpectAsPaintedWhole(const RECT& box, const char* state)
    {
        UpdateWindow(Window());
        const TPixels changed = Pixels(Window(), box);
        InvalidateRect(Window(), nullptr, FALSE);
        UpdateWindow(Window());
        EXPECT_FALSE(changed.empty());
        EXPECT_TRUE(changed == Pixels(Window(), box)) << state;
        return changed;
    }

    void Send(UINT message, WPARAM keys, const RECT& at) { SendMessageW(Window(), message, keys, At(at)); }

    // The region a mouse message invalidates in a window painted up to then.
    TGdiObject<HRGN> InvalidatedBy(UINT message, WPARAM keys, const RECT& at)
    {
        UpdateWindow(Window());
        Send(message, keys, at);
        TGdiObject<HRGN> update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(Window(), update.get(), FALSE);
        return update;
    }

    RECT ItemBox(const std::wstring& description) const
    {
        for (std::size_t i = 0; i < form_.ScreenReader().ControlCount(); ++i)
            if (form_.ScreenReader().Control(i).description == description)
                return form_.ScreenReader().Control(i).clientRect;
        ADD_FAILURE() << "no item described so";
        return {};
    }

    // Each look, its own pixels, and the same again when the look is copied
    // a second time.
    void ExpectEveryLook(const char* where)
    {
        SCOPED_TRACE(where);
        const RECT five = Box(L"5");
        const RECT six = Box(L"6");
        Send(WM_MOUSEMOVE, 0, five);
        const TPixels hot = ExpectAsPaintedWhole(five, "«5» under the mouse");
        Send(WM_LBUTTONDOWN, MK_LBUTTON, five);
        const TPixels pressed = ExpectAsPaintedWhole(five, "«5» pressed");
        const RECT answerBefore = AnswerBox();
        Send(WM_LBUTTONUP, 0, five);
        EXPECT_TRUE(hot == ExpectAsPaintedWhole(five, "«5» let go of")) << "let go of, not as under the mouse";
        ExpectAnswerPainted(answerBefore);
        Send(WM_MOUSEMOVE, 0, six);
        const TPixels normal = ExpectAsPaintedWhole(five, "«5» left");
        ExpectAsPaintedWhole(six, "«6» under the mouse");
        Send(WM_MOUSEMOVE, 0, five);
        EXPECT_TRUE(hot == ExpectAsPaintedWhole(five, "«5» under the mouse again"));
        ExpectAsPaintedWhole(six, "«6» left");
        SendMessageW(Window(), WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(normal == ExpectAsPaintedWhole(five, "the mouse gone"));
        // Else the comparisons above could not tell one look from another.
        EXPECT_FALSE(hot == normal) << "the look under the mouse is the plain one";
        EXPECT_FALSE(pressed == hot) << "the pressed look is the one under the mouse";

        // An answer wider than any painted before, on the canvas kept.
        const RECT shorter = AnswerBox();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, five);
        Send(WM_LBUTTONUP, 0, five);
        ExpectAnswerPainted(shorter);
    }

    // The answer's box before a digit was typed and after, as the whole
    // window paints them.
    void ExpectAnswerPainted(const RECT& before)
    {
        const RECT after = AnswerBox();
        EXPECT_GT(after.right, before.right) << "no digit typed";
        RECT both;
        UnionRect(&both, &before, &after);
        ExpectAsPaintedWhole(both, "the answer typed");
    }

    delenie::TRandomSource draws_{7};
    TForm1 form_{GetModuleHandleW(nullptr), draws_};
};

TEST_F(ButtonRepaint, ShowsWhatTheWholeWindowShowsInEachState)
{
    ASSERT_NE(Window(), nullptr);
    form_.Show(SW_SHOWNOACTIVATE);
    UpdateWindow(Window());
    ExpectEveryLook("at the start");
    // Every button lit in turn, twice: more looks than are kept.
    const std::vector<RECT> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 15U);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Send(WM_MOUSEMOVE, 0, buttons[i]);
            ExpectAsPaintedWhole(buttons[i], "a button under the mouse");
            ExpectAsPaintedWhole(buttons[(i + buttons.size() - 1) % buttons.size()], "the button it left");
        }
    }

    // Wine never sends WM_DPICHANGED: sent as Windows does. Each DPI the
    // test's screen holds the window at.
    for (const UINT dpi : {120U, 144U}) {
        RECT suggested{100, 40, 100 + form::kWindowWidth * static_cast<int>(dpi) / 96,
                       40 + form::kWindowHeight * static_cast<int>(dpi) / 96};
        SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        UpdateWindow(Window());
        const RECT five = Box(L"5");
        const RECT scaled = Scaled(form::KeypadPlace(1, 1), dpi);
        const std::string where = "at " + std::to_string(dpi) + " dpi";
        ASSERT_TRUE(EqualRect(&five, &scaled)) << "«5» not where it stands " << where;
        ExpectEveryLook(where.c_str());
    }
}

// Exactly that region, the union of the boxes.
bool IsUnionOf(HRGN region, const std::vector<RECT>& boxes)
{
    const TGdiObject<HRGN> expected(CreateRectRgn(0, 0, 0, 0));
    for (const RECT& box : boxes) {
        const TGdiObject<HRGN> one(CreateRectRgnIndirect(&box));
        CombineRgn(expected.get(), expected.get(), one.get(), RGN_OR);
    }
    return EqualRgn(region, expected.get()) != FALSE;
}

TEST_F(ButtonRepaint, TheMouseInvalidatesOnlyWhatItChanges)
{
    ASSERT_NE(Window(), nullptr);
    form_.Show(SW_SHOWNOACTIVATE);
    const RECT five = Box(L"5");
    const RECT six = Box(L"6");
    const RECT check = Box(L"Проверка");
    EXPECT_TRUE(IsUnionOf(InvalidatedBy(WM_MOUSEMOVE, 0, five).get(), {five})) << "«5» lit";
    EXPECT_TRUE(IsUnionOf(InvalidatedBy(WM_MOUSEMOVE, 0, five).get(), {})) << "the mouse still on «5»";
    EXPECT_TRUE(IsUnionOf(InvalidatedBy(WM_LBUTTONDOWN, MK_LBUTTON, five).get(), {five})) << "«5» pressed";
    const RECT answerBefore = AnswerBox();
    const TGdiObject<HRGN> typed = InvalidatedBy(WM_LBUTTONUP, 0, five);
    ASSERT_GT(AnswerBox().right, answerBefore.right) << "no digit typed";
    EXPECT_TRUE(IsUnionOf(typed.get(), {five, answerBefore, AnswerBox()})) << "«5» clicked: the key and the answer";
    EXPECT_TRUE(IsUnionOf(InvalidatedBy(WM_MOUSEMOVE, 0, six).get(), {five, six})) << "from «5» to «6»";

    InvalidatedBy(WM_MOUSEMOVE, 0, check);
    InvalidatedBy(WM_LBUTTONDOWN, MK_LBUTTON, check);
    const TGdiObject<HRGN> checked = InvalidatedBy(WM_LBUTTONUP, 0, check);
    EXPECT_TRUE(IsUnionOf(checked.get(), {check, ItemBox(L"результат проверки")})) << "«Проверка»: it and the verdict";
}

} // namespace
