#include "web_view.h"

#include <emscripten/emscripten.h>

// The page script hands its view object to the module as Module.view.
EM_JS(void, delenie_view_show_text, (int control, const char* text, int length),
      { Module.view.showText(control, UTF8ToString(text, length)); });
EM_JS(void, delenie_view_show_colour, (int control, int red, int green, int blue),
      { Module.view.showColour(control, red, green, blue); });
EM_JS(int, delenie_view_left_of, (int control), { return Module.view.leftOf(control); });
EM_JS(int, delenie_view_width_of, (int control), { return Module.view.widthOf(control); });
EM_JS(void, delenie_view_move_left, (int control, int left), { Module.view.moveLeft(control, left); });
EM_JS(void, delenie_view_close_window, (), { Module.view.closeWindow(); });
EM_JS(void, delenie_view_announce, (const char* speech, int length),
      { Module.view.announce(UTF8ToString(speech, length)); });

namespace {

int Index(std::size_t control)
{
    return static_cast<int>(control);
}

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

void TWebView::ShowText(std::size_t control, std::string_view text)
{
    delenie_view_show_text(Index(control), text.data(), Length(text));
}

void TWebView::ShowTextColour(std::size_t control, delenie::TRgb colour)
{
    delenie_view_show_colour(Index(control), colour.red, colour.green, colour.blue);
}

int TWebView::LeftOf(std::size_t control) const
{
    return delenie_view_left_of(Index(control));
}

int TWebView::WidthOf(std::size_t control) const
{
    return delenie_view_width_of(Index(control));
}

void TWebView::MoveLeft(std::size_t control, int left)
{
    delenie_view_move_left(Index(control), left);
}

void TWebView::CloseWindow()
{
    delenie_view_close_window();
}

void TWebView::Announce(std::string_view speech)
{
    delenie_view_announce(speech.data(), Length(speech));
}
