#pragma once

#include "button_look.h"

#include <array>
#include <cstddef>
#include <optional>

// The left mouse button on the speed buttons: a button pressed shows pressed
// while the mouse is held over it, and fires when let go over it; a double
// click arrives as a second press and so fires twice. The window tells it
// which button, if any, lies under the mouse.
class TButtonPress {
public:
    using TButton = std::optional<std::size_t>;

    // What a mouse event changed: the buttons to repaint, and the one that fired.
    struct TChange {
        std::array<TButton, 3> repaint;
        TButton fired;
    };

    TChange Down(TButton under);
    TChange Move(TButton under);
    TChange Up(TButton under);
    // The mouse left the window, or the press lost the mouse to another window.
    TChange Leave();
    TChange Cancel();

    bool Held() const { return pressed_.has_value(); }
    TButtonLook::TState StateOf(std::size_t button) const;

private:
    TChange SetHot(TButton button);

    TButton pressed_; // the button the mouse went down on
    bool shownPressed_ = false; // held, and over it
    TButton hot_; // under the mouse while nothing is held
};
