#pragma once

// The form definition as JSON, one schema for every reader: the page script
// builds its DOM from it, the tests written in Python and the browser tests
// find places, captions and colours in it. The window, every control in
// painting order with its font and the faces that stand in for it, the
// keypad, the exercise line, the order the board's texts are shown in, the
// reading order, the colours, the background card and the frame.

#include <string>

namespace delenie::form {

std::string FormJson();

} // namespace delenie::form
