#pragma once

// The visual styles' functions the window draws its buttons with, from
// uxtheme.dll in the system folder. Where the library or one of them is
// missing, Usable() is false and the buttons are drawn the classic way.

#include "system_library.h"

#include <windows.h>
#include <uxtheme.h>

class TThemeFunctions {
    // First: loaded before the functions below are looked up in it.
    TSystemLibrary library_{L"uxtheme.dll"};

public:
    bool Usable() const
    {
        return OpenThemeData != nullptr && CloseThemeData != nullptr && DrawThemeBackground != nullptr &&
               DrawThemeText != nullptr;
    }

    decltype(::OpenThemeData)* const OpenThemeData = library_.Find<decltype(::OpenThemeData)>("OpenThemeData");
    decltype(::CloseThemeData)* const CloseThemeData = library_.Find<decltype(::CloseThemeData)>("CloseThemeData");
    decltype(::DrawThemeBackground)* const DrawThemeBackground =
        library_.Find<decltype(::DrawThemeBackground)>("DrawThemeBackground");
    decltype(::DrawThemeText)* const DrawThemeText = library_.Find<decltype(::DrawThemeText)>("DrawThemeText");
};
