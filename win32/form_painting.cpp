#include "form_painting.h"

#include "card_picture.h"
#include "control_painting.h"
#include "rectangles.h"

#include "delenie/form_definition.h"

#include <algorithm>
#include <utility>

namespace form = delenie::form;

TFormPainting::TFormPainting(HWND window, const TFormControls& controls, const TFormScale& scale,
                             const TButtonPress& press)
    : window_(window), controls_(controls), scale_(scale), press_(press), buttonLook_(window)
{
}

void TFormPainting::PaintUpdateRegion()
{
    ::PaintUpdateRegion(window_, [this](HDC dc, const RECT& dirty) { Paint(dc, dirty); });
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

void TFormPainting::ColoursChanged()
{
    finishedLooks_.Clear();
    InvalidateRect(window_, nullptr, FALSE);
}

void TFormPainting::ScaleChanged()
{
    changeCanvas_.Clear();
    finishedLooks_.Clear();
}

void TFormPainting::MessageHandled()
{
    if (--handling_ == 0)
        PaintChanged();
}

// What a message changes is painted once it is handled (see PaintChanged);
// a change from outside any message is left to WM_PAINT.
void TFormPainting::Repaint(const RECT& box)
{
    if (handling_ > 0)
        changed_.push_back(box);
    else
        InvalidateRect(window_, &box, FALSE);
}

// A button's look changed: repainted in the same way, once however often
// a message names it.
void TFormPainting::RepaintButton(std::size_t button)
{
    if (handling_ == 0)
        InvalidateRect(window_, &controls_[button].box, FALSE);
    else if (std::find(changedButtons_.begin(), changedButtons_.end(), button) == changedButtons_.end())
        changedButtons_.push_back(button);
}

// Whether nothing but the card lies in a control's box: the pixels there
// then change with the control's own look only.
bool TFormPainting::AloneOnCard(std::size_t control) const
{
    const RECT& box = controls_[control].box;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        RECT common;
        if (i != control && controls_[i].def->kind != form::TControlKind::Picture &&
            IntersectRect(&common, &controls_[i].box, &box))
            return false;
    }
    return true;
}

// Painted at once through the window's DC, all of a message's changes
// together: under Wine an invalidation and the WM_PAINT it brings cost more
// server calls than the paint itself. A window not on the screen is left
// to be painted whole when it is.
void TFormPainting::PaintChanged()
{
    if ((changed_.empty() && changedButtons_.empty()) || window_ == nullptr)
        return;
    std::vector<RECT> boxes = std::exchange(changed_, {});
    const std::vector<std::size_t> buttons = std::exchange(changedButtons_, {});
    if (!IsWindowVisible(window_) || IsIconic(window_)) {
        // Shown or restored, the window is painted whole: one invalidation
        // stands for every box (at start-up 27, each a server call under Wine).
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    const TScreenDc screen(window_);
    if (screen.get() == nullptr)
        return;
    const auto paint = [this](HDC dc, const RECT& dirty) { Paint(dc, dirty); };
    // A button alone on the card is copied from its finished look, each on
    // its own to the screen (see PutOnScreen); one under or over another
    // control is painted with the rest.
    for (const std::size_t button : buttons) {
        if (AloneOnCard(button)) {
            finishedLooks_.Put(screen.get(), button, press_.StateOf(button), controls_[button].box, paint);
            PutOnScreen();
        } else {
            boxes.push_back(controls_[button].box);
        }
    }
    if (!boxes.empty())
        PaintBoxes(screen.get(), changeCanvas_, boxes, paint);
}

void TFormPainting::Paint(HDC dc, const RECT& dirty) const
{
    const UINT dpi = scale_.Dpi();
    // The card, first in painting order, sets every pixel of its box: white
    // under it would be painted twice (a millisecond of the first paint).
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
            buttonLook_.Paint(dc, control.box, control.text, control.font, press_.StateOf(i), OnPlainCard(i));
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

// Whether only the card's white lies under a control: no control painted
// before it but the card reaches into its box.
bool TFormPainting::OnPlainCard(std::size_t control) const
{
    const RECT& box = controls_[control].box;
    if (controls_.front().def->kind != form::TControlKind::Picture || !CardIsWhiteUnder(box, scale_.Dpi()))
        return false;
    for (std::size_t i = 1; i < control; ++i) {
        RECT common;
        if (IntersectRect(&common, &controls_[i].box, &box))
            return false;
    }
    return true;
}
