// The module's C interface for the page script. The page holds the window it
// opens and hands it back on every click; closing it frees everything, so a
// new run starts from nothing.

#include "web_view.h"

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"
#include "delenie/form_flow.h"
#include "delenie/random_source.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace {

struct TWebWindow {
    delenie::TExerciseBoard board;
    TWebView view;
    delenie::form::TFormFlow flow{board, view};
};

} // namespace

extern "C" {

// Opens the window over the page's DOM, which must be built and its fonts
// loaded: the exercise labels lose their designed texts and the first
// exercise is drawn, as the desktop windows do before they are shown.
EMSCRIPTEN_KEEPALIVE TWebWindow* delenie_open()
{
    auto window = std::make_unique<TWebWindow>();
    window->flow.ClearDesignedTexts();
    delenie::ProgramRandomSource().SeedRandom();
    window->flow.Click(delenie::form::ControlIndex("Sbtn_dal"));
    return window.release();
}

// The window is shown on a page that has the focus, where a screen reader
// presents it: the first exercise is said.
EMSCRIPTEN_KEEPALIVE void delenie_shown(TWebWindow* window)
{
    if (window != nullptr)
        window->flow.WindowShown();
}

// A click on the control at that index in the form definition.
EMSCRIPTEN_KEEPALIVE void delenie_click(TWebWindow* window, int control)
{
    if (window != nullptr && control >= 0)
        window->flow.Click(static_cast<std::size_t>(control));
}

// Esc: the window closes.
EMSCRIPTEN_KEEPALIVE void delenie_escape(TWebWindow* window)
{
    if (window != nullptr)
        window->flow.Exit();
}

EMSCRIPTEN_KEEPALIVE void delenie_close(TWebWindow* window)
{
    delete window;
}

} // extern "C"
