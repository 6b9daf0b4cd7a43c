#pragma once

// The module's C interface for the page script.
//
// A window is named by a handle, a positive number that delenie_open never
// gives twice in the module's life, so a handle kept after its window closed
// names nothing, whatever opened since. A call through a handle that names
// no open window (closed, never given, 0) does nothing and returns
// DELENIE_NO_WINDOW.
//
// The view's imports (page_imports.js) are called from inside these calls.
// From there, while a call on a window runs:
// - delenie_close of that window closes it at once for the caller (every
//   later call through the handle returns DELENIE_NO_WINDOW) and frees it
//   once the running call has returned;
// - any other call on that window does nothing and returns DELENIE_BUSY;
// - calls on other windows, and delenie_open, work as anywhere.
//
// A control index that names no control of the form does nothing; the call
// returns DELENIE_DONE.

extern "C" {

enum TDelenieResult : int {
    DELENIE_DONE = 0,
    DELENIE_NO_WINDOW = 1,
    DELENIE_BUSY = 2,
};

// Opens a window over the page's DOM, which must be built and its fonts
// loaded: the exercise labels lose their designed texts and the first
// exercise is drawn, as the desktop windows do before they are shown.
// Returns its handle; 0 (no window) once every positive int has been given.
int delenie_open();

// The window is shown on a page that has the focus, where a screen reader
// presents it: the first exercise is said.
int delenie_shown(int window);

// A click on the control at that index in the form definition.
int delenie_click(int window, int control);

// Esc: the flow asks the view to close the window.
int delenie_escape(int window);

// Frees the window; its handle names nothing from now on.
int delenie_close(int window);

} // extern "C"
