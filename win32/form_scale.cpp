#include "form_scale.h"

#include "card_picture.h"
#include "label_fit.h"
#include "screen_dpi.h"

#include <algorithm>

namespace form = delenie::form;

int TFormScale::ClientWidth() const
{
    return Scaled(form::kWindowWidth, dpi_);
}

int TFormScale::ClientHeight() const
{
    return Scaled(form::kWindowHeight, dpi_);
}

void TFormScale::Apply(UINT dpi, TFormControls& controls)
{
    dpi_ = dpi;
    // Controls of the same face, size and weight share one font: each font
    // made is, at start-up, a matching in the system's font mapper.
    std::vector<std::pair<form::TFontDef, TFont>> fonts;
    for (TFormControl& control : controls) {
        control.box = Scaled(control.def->place, dpi);
        control.font = nullptr;
        control.ownFont.reset();
        if (control.def->kind == form::TControlKind::Label || control.def->kind == form::TControlKind::SpeedButton) {
            const form::TFontDef& wanted = control.def->font;
            auto made = std::find_if(fonts.begin(), fonts.end(),
                                     [&wanted](const auto& font) { return font.first == wanted; });
            if (made == fonts.end())
                made = fonts.insert(fonts.end(), {wanted, WindowFont(wanted, dpi, faces_)});
            control.font = made->second.get();
        }
        if (control.def->autoSize)
            FitLabel(control);
        KeepInsideCard(control);
    }
    // The fonts of the DPI before go only now that no control draws with them.
    fonts_ = std::move(fonts);
}

// A label of fixed text that would reach into the card's inner outline is
// drawn narrower, ending left of it as at 96 dpi.
void TFormScale::KeepInsideCard(TFormControl& label)
{
    if (!label.def->autoSize || label.def->shows != form::TBoardText::None)
        return;
    const int room = CardInnerRight(dpi_) - label.box.left;
    if (label.box.right - label.box.left <= room)
        return;
    label.ownFont = NarrowedToFit(WindowFont(label.def->font, dpi_, faces_), label.text, room);
    label.font = label.ownFont.get();
    FitLabel(label);
}

void TFormScale::FitLabel(TFormControl& label)
{
    const TScreenDc screen;
    const TSelection selectFont(screen.get(), label.font);
    const std::wstring& measured = label.text.empty() ? std::wstring(L" ") : label.text;
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), measured.c_str(), static_cast<int>(measured.size()), &size);
    label.box.right = label.box.left + size.cx;
    label.box.bottom = label.box.top + size.cy;
}

void TFormScale::SetRegion(HWND window) const
{
    const int ellipse = Scaled(form::kCornerEllipse, dpi_);
    // GDI leaves the right and bottom edges out of the rectangle it is
    // given: one pixel more on each keeps the whole window inside.
    const HRGN region = CreateRoundRectRgn(0, 0, ClientWidth() + 1, ClientHeight() + 1, ellipse, ellipse);
    // The system owns the region from here on.
    SetWindowRgn(window, region, TRUE);
}
