// The module's C interface (web_window.h) over its open windows.

#include "web_window.h"

#include "open_windows.h"

#include "delenie/random_source.h"

#include <emscripten/emscripten.h>

#include <cstddef>

extern "C" {

EMSCRIPTEN_KEEPALIVE int delenie_open()
{
    const int handle = OpenWindows().Open();
    OpenWindows().With(handle, [](TWebWindow& window) {
        window.flow.ClearDesignedTexts();
        delenie::ProgramRandomSource().SeedRandom();
        window.flow.StartFirstExercise();
    });
    return handle;
}

EMSCRIPTEN_KEEPALIVE int delenie_shown(int window)
{
    return OpenWindows().With(window, [](TWebWindow& open) { open.flow.WindowShown(); });
}

EMSCRIPTEN_KEEPALIVE int delenie_click(int window, int control)
{
    return OpenWindows().With(window, [control](TWebWindow& open) {
        if (control >= 0)
            open.flow.Click(static_cast<std::size_t>(control));
    });
}

EMSCRIPTEN_KEEPALIVE int delenie_escape(int window)
{
    return OpenWindows().With(window, [](TWebWindow& open) { open.flow.Exit(); });
}

EMSCRIPTEN_KEEPALIVE int delenie_close(int window)
{
    return OpenWindows().Close(window);
}

} // extern "C"
