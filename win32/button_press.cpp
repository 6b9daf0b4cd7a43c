#include "button_press.h"

TButtonPress::TChange TButtonPress::Down(TButton under)
{
    if (!under)
        return {};
    const TButton wasHot = hot_;
    pressed_ = under;
    shownPressed_ = true;
    hot_.reset();
    return {{under, wasHot, std::nullopt}, std::nullopt};
}

TButtonPress::TChange TButtonPress::Move(TButton under)
{
    if (!pressed_)
        return SetHot(under);
    const bool over = under == pressed_;
    if (over == shownPressed_)
        return {};
    shownPressed_ = over;
    return {{pressed_, std::nullopt, std::nullopt}, std::nullopt};
}

TButtonPress::TChange TButtonPress::Up(TButton under)
{
    if (!pressed_)
        return {};
    const TButton button = pressed_;
    pressed_.reset();
    shownPressed_ = false;
    // Fires only when let go over the button it was pressed on.
    const bool over = under == button;
    TChange change = SetHot(under);
    change.repaint[2] = button;
    change.fired = over ? button : std::nullopt;
    return change;
}

TButtonPress::TChange TButtonPress::Leave()
{
    return pressed_ ? TChange{} : SetHot(std::nullopt);
}

TButtonPress::TChange TButtonPress::Cancel()
{
    if (!pressed_)
        return {};
    const TButton button = pressed_;
    pressed_.reset();
    shownPressed_ = false;
    return {{button, std::nullopt, std::nullopt}, std::nullopt};
}

TButtonLook::TState TButtonPress::StateOf(std::size_t button) const
{
    if (pressed_ == button)
        return shownPressed_ ? TButtonLook::TState::Pressed : TButtonLook::TState::Hot;
    if (!pressed_ && hot_ == button)
        return TButtonLook::TState::Hot;
    return TButtonLook::TState::Normal;
}

TButtonPress::TChange TButtonPress::SetHot(TButton button)
{
    if (button == hot_)
        return {};
    const TButton before = hot_;
    hot_ = button;
    return {{before, button, std::nullopt}, std::nullopt};
}
