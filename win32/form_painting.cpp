#include "form_painting.h"

#include "card_picture.h"
#include "control_painting.h"
#include "rectangles.h"
#include "update_painting.h"

#include "delenie/form_definition.h"

namespace form = delenie::form;

TFormPainting::TFormPainting(HWND window, const TFormControls& controls, const TFormScale& scale,
                             const TButtonPress& press)
    : window_(window), controls_(controls), scale_(scale), press_(press), buttonLook_(window)
{
}

void TFormPainting::PaintUpdateRegion() const
{
    ::PaintUpdateRegion(window_, [this](HDC dc, const RECT& dirty) { Paint(dc, dirty); });
}

void TFormPainting::Invalidate(const RECT& box) const
{
    InvalidateRect(window_, &box, FALSE);
}

void TFormPainting::InvalidateButton(std::size_t button) const
{
    Invalidate(controls_.at(button).box);
}

bool TFormPainting::SetVerdictColour(COLORREF colour)
{
    if (colour == verdictColour_)
        return false;
    verdictColour_ = colour;
    return true;
}

void TFormPainting::ThemeChanged()
{
    buttonLook_.ThemeChanged();
    ColoursChanged();
}

void TFormPainting::ColoursChanged() const
{
    InvalidateRect(window_, nullptr, FALSE);
}

void TFormPainting::Paint(HDC dc, const RECT& dirty) const
{
    const UINT dpi = scale_.Dpi();
    // The card, first in painting order, sets every pixel of its box: white
    // is filled in only where it does not reach.
    const TFormControl& first = controls_.front();
    if (first.def->kind != form::TControlKind::Picture || !Covers(first.box, dirty))
        FillRect(dc, &dirty, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const TFormControl& control = controls_[i];
        RECT overlap;
        if (!IntersectRect(&overlap, &control.box, &dirty))
            continue;
        switch (control.def->kind) {
        case form::TControlKind::Picture:
            // The card fills the window from its top left corner.
            PaintCard(dc, overlap, dpi);
            break;
        case form::TControlKind::Label:
            PaintLabel(dc, control);
            break;
        case form::TControlKind::Shape:
            PaintFrame(dc, control.box, dpi);
            break;
        case form::TControlKind::SpeedButton:
            buttonLook_.Paint(dc, control.box, control.text, control.font, press_.StateOf(i));
            break;
        }
    }
}

void TFormPainting::PaintLabel(HDC dc, const TFormControl& label) const
{
    const form::TControlDef& def = *label.def;
    COLORREF colour = ToColorRef(form::kBlack);
    if (def.textColour == form::TTextColour::White)
        colour = ToColorRef(form::kWhite);
    else if (def.textColour == form::TTextColour::Verdict)
        colour = verdictColour_;
    ::PaintLabel(dc, label.box, label.text,
                 {label.font, colour, def.align == form::TTextAlign::Centre, def.greyFill});
}
