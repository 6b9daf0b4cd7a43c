#pragma once

#include "delenie/form_flow.h"

// The page's side of the click flow: every call goes to the page script's
// view object, which holds the DOM elements built from the form definition.
class TWebView final : public delenie::form::IFormView {
public:
    void ShowText(std::size_t control, std::string_view text) override;
    void ShowTextColour(std::size_t control, delenie::TRgb colour) override;
    int LeftOf(std::size_t control) const override;
    int WidthOf(std::size_t control) const override;
    void MoveLeft(std::size_t control, int left) override;
    void CloseWindow() override;
    void Announce(std::string_view speech) override;
    void ShowSpokenLine(std::string_view spoken) override;
};
