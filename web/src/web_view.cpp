#include "web_view.h"

// The page script's view, imported by the module (page_imports.js): the page
// passes these when it instantiates the module, and they draw on the window
// it opened.
extern "C" {
void delenie_view_show_text(int control, const char* text, int length);
void delenie_view_show_colour(int control, int red, int green, int blue);
int delenie_view_left_of(int control);
int delenie_view_width_of(int control);
void delenie_view_move_left(int control, int left);
void delenie_view_close_window();
void delenie_view_announce(const char* speech, int length);
void delenie_view_show_spoken_line(const char* spoken, int length);
}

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

void TWebView::ShowSpokenLine(std::string_view spoken)
{
    delenie_view_show_spoken_line(spoken.data(), Length(spoken));
}
