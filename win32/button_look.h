#pragma once

#include "theme_functions.h"

#include <windows.h>
#include <uxtheme.h>

#include <string>

// How a push button is drawn: through the visual styles while they are on,
// as a classic 3-D frame while they are off.
class TButtonLook {
public:
    enum class TState { Normal, Hot, Pressed };

    explicit TButtonLook(HWND window);
    ~TButtonLook();
    TButtonLook(const TButtonLook&) = delete;
    TButtonLook& operator=(const TButtonLook&) = delete;

    // The user switched themes on or off, or to another one.
    void ThemeChanged();

    void Paint(HDC dc, const RECT& box, const std::wstring& caption, HFONT font, TState state) const;

private:
    void Close();

    // First: the theme below is closed before the library goes.
    TThemeFunctions themes_;
    HWND window_;
    HTHEME theme_ = nullptr;
};
