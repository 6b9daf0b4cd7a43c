#include "control_painting.h"

#include "gdi_object.h"
#include "screen_dpi.h"

#include "delenie/form_definition.h"

#include <algorithm>

namespace form = delenie::form;

void PaintLabel(HDC dc, const RECT& box, const std::wstring& text, const TLabelLook& look)
{
    if (look.greyFill) {
        const TBrush grey(CreateSolidBrush(ToColorRef(form::kGreyText)));
        FillRect(dc, &box, grey.get());
    }
    if (text.empty())
        return;
    const TSelection selectFont(dc, look.font);
    SetTextColor(dc, look.colour);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const int length = static_cast<int>(text.size());
    int left = box.left;
    if (look.centred) {
        // Centred on the box, and cut off on both sides when wider.
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), length, &size);
        left += (box.right - box.left - size.cx) / 2;
    }
    ExtTextOutW(dc, left, box.top, ETO_CLIPPED, &box, text.c_str(), static_cast<UINT>(length), nullptr);
}

void PaintFrame(HDC dc, const RECT& box, UINT dpi)
{
    const int penWidth = std::max(1, Scaled(form::kFramePenWidth, dpi));
    const TPen pen(CreatePen(PS_INSIDEFRAME, penWidth, ToColorRef(form::kFrameGrey)));
    const TSelection selectPen(dc, pen.get());
    const TSelection selectBrush(dc, GetStockObject(NULL_BRUSH));
    const int ellipse = Scaled(form::kFrameCornerEllipse, dpi);
    RoundRect(dc, box.left, box.top, box.right, box.bottom, ellipse, ellipse);
}
