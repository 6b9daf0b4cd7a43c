#include "button_look.h"

#include "gdi_object.h"

#include <vsstyle.h>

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

void TButtonLook::Paint(HDC dc, const RECT& box, const std::wstring& caption, HFONT font, TState state) const
{
    const TSelection selectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT textBox = box;
    if (theme_ != nullptr) {
        const int part = BP_PUSHBUTTON;
        const int themeState = ThemeState(state);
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
