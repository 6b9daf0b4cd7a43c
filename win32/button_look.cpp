#include "button_look.h"

#include "gdi_object.h"

#include <vsstyle.h>

#include <algorithm>

namespace {

int ThemeState(TButtonLook::TState state)
{
    switch (state) {
    case TButtonLook::TState::Hot:
        return PBS_HOT;
    case TButtonLook::TState::Pressed:
        return PBS_PRESSED;
    case TButtonLook::TState::Normal:
        break;
    }
    return PBS_NORMAL;
}

constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

} // namespace

TButtonLook::TButtonLook(HWND window) : window_(window)
{
    ThemeChanged();
}

TButtonLook::~TButtonLook()
{
    Close();
}

void TButtonLook::Close()
{
    backgrounds_.clear();
    if (theme_ != nullptr)
        themes_.CloseThemeData(theme_);
    theme_ = nullptr;
}

void TButtonLook::ThemeChanged()
{
    Close();
    // Nothing while the visual styles are off.
    if (themes_.Usable())
        theme_ = themes_.OpenThemeData(window_, L"BUTTON");
}

// Drawing a themed background is a dozen blends of the theme's bitmaps:
// the keypad's twelve keys of one size share one drawing, copied. Onto
// white it blends as onto the card's white under the key.
void TButtonLook::PaintBackgroundOnWhite(HDC dc, const RECT& box, int part, int themeState, TState state) const
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    auto drawn = std::find_if(backgrounds_.begin(), backgrounds_.end(), [&](const TBackground& background) {
        return background.width == width && background.height == height && background.state == state;
    });
    const TMemoryDc memory(CreateCompatibleDC(dc));
    if (drawn == backgrounds_.end()) {
        TBitmap bitmap = MakeDibSection(dc, width, height);
        if (!memory || !bitmap) {
            themes_.DrawThemeBackground(theme_, dc, part, themeState, &box, nullptr);
            return;
        }
        const TSelection selectBitmap(memory.get(), bitmap.get());
        const RECT whole{0, 0, width, height};
        FillRect(memory.get(), &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        themes_.DrawThemeBackground(theme_, memory.get(), part, themeState, &whole, nullptr);
        drawn = backgrounds_.insert(backgrounds_.end(), {width, height, state, std::move(bitmap)});
    }
    const TSelection selectBitmap(memory.get(), drawn->bitmap.get());
    BitBlt(dc, box.left, box.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

void TButtonLook::Paint(HDC dc, const RECT& box, const std::wstring& caption, HFONT font, TState state,
                        bool onWhite) const
{
    const TSelection selectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT textBox = box;
    if (theme_ != nullptr) {
        const int part = BP_PUSHBUTTON;
        const int themeState = ThemeState(state);
        if (onWhite)
            PaintBackgroundOnWhite(dc, box, part, themeState, state);
        else
            themes_.DrawThemeBackground(theme_, dc, part, themeState, &box, nullptr);
        themes_.DrawThemeText(theme_, dc, part, themeState, caption.c_str(), -1, kCaptionFormat, 0, &textBox);
        return;
    }
    RECT frame = box;
    DrawFrameControl(dc, &frame, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (state == TState::Pressed ? DFCS_PUSHED : 0U));
    if (state == TState::Pressed)
        OffsetRect(&textBox, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), -1, &textBox, kCaptionFormat);
}
