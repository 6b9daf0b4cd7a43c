#pragma once

// The windows the page has opened, by handle. A window is reached only
// through a handle that names it, one call at a time, and freed only when no
// call on it runs: the page script can keep a handle too long, close twice,
// or call in again from inside the view's imports, and none of it reaches
// another window or memory already freed.

#include "web_view.h"
#include "web_window.h"

#include "delenie/exercise_board.h"
#include "delenie/form_flow.h"

#include <map>
#include <memory>

struct TWebWindow {
    delenie::TExerciseBoard board;
    TWebView view;
    delenie::form::TFormFlow flow{board, view};
};

class TOpenWindows {
public:
    // A new window's handle, or 0 once every handle has been given: none is
    // given twice.
    int Open();

    // Runs `call` on the window of that handle, unless it names no open
    // window or a call on it is running already.
    template <typename Call>
    TDelenieResult With(int handle, Call&& call);

    // The handle names nothing from now on; the window is freed at once, or
    // when the call running on it returns.
    TDelenieResult Close(int handle);

private:
    struct TOpenWindow {
        std::unique_ptr<TWebWindow> window;
        bool running = false;
        bool closed = false;
    };

    // A map's entries stay where they are while others come and go, so the
    // one a running call holds survives windows opened and closed inside it.
    std::map<int, TOpenWindow> windows_;
    int lastHandle_ = 0;
};

// The module's open windows: the page calls plain functions, so what they
// share lives here, for the module's life.
TOpenWindows& OpenWindows();

template <typename Call>
TDelenieResult TOpenWindows::With(int handle, Call&& call)
{
    const auto found = windows_.find(handle);
    if (found == windows_.end() || found->second.closed)
        return DELENIE_NO_WINDOW;
    TOpenWindow& open = found->second;
    if (open.running)
        return DELENIE_BUSY;
    open.running = true;
    call(*open.window);
    open.running = false;
    if (open.closed)
        windows_.erase(found);
    return DELENIE_DONE;
}
