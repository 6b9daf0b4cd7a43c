#pragma once

#include "gdi_object.h"
#include "theme_functions.h"

#include <windows.h>
#include <uxtheme.h>

#include <string>
#include <vector>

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

    // onWhite: nothing but white lies under the box, so that the themed
    // background can be drawn once for every button of its size and state
    // and copied afterwards.
    void Paint(HDC dc, const RECT& box, const std::wstring& caption, HFONT font, TState state, bool onWhite) const;

private:
    // A themed background drawn onto white, for buttons of that size and state.
    struct TBackground {
        int width;
        int height;
        TState state;
        TBitmap bitmap;
    };

    void Close();
    void PaintBackgroundOnWhite(HDC dc, const RECT& box, int part, int themeState, TState state) const;

    // First: the theme below is closed before the library goes.
    TThemeFunctions themes_;
    HWND window_;
    HTHEME theme_ = nullptr;
    mutable std::vector<TBackground> backgrounds_; // of the theme open now
};
