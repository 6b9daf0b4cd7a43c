#pragma once

#include <string>

// The form definition as JSON for the page script, which builds its DOM from
// it: the window, the background card, the frame, every control in painting
// order, the reading order and the window's accessible name. Nothing of it is
// written a second time in the page.
std::string FormJson();
