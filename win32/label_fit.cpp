#include "label_fit.h"

namespace {

int TextWidth(HFONT font, const std::wstring& text)
{
    const TScreenDc screen;
    const TSelection selectFont(screen.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int AverageCharacterWidth(HFONT font)
{
    const TScreenDc screen;
    const TSelection selectFont(screen.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    return metrics.tmAveCharWidth;
}

} // namespace

TFont NarrowedToFit(TFont font, const std::wstring& text, int room)
{
    const int width = TextWidth(font.get(), text);
    if (width <= room || width <= 0 || room <= 0)
        return font;
    LOGFONTW description{};
    if (GetObjectW(font.get(), sizeof(description), &description) == 0)
        return font;
    // lfWidth is the average character width: start where it scales the
    // text to the room, and narrow on while rounding keeps it too wide.
    const int average = AverageCharacterWidth(font.get());
    for (int narrowed = average * room / width; narrowed > 0; --narrowed) {
        description.lfWidth = narrowed;
        TFont candidate(CreateFontIndirectW(&description));
        if (candidate && TextWidth(candidate.get(), text) <= room)
            return candidate;
    }
    return font;
}
