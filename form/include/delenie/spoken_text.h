#pragma once

// What a screen reader says after a click, in words a pupil understands.
// Plain text for any window system's channel to a screen reader.

#include "delenie/exercise_board.h"

#include <string>
#include <string_view>

namespace delenie::form {

// A number as it is read out, its comma said as a word: «10 запятая 8»,
// «12 запятая» while the answer ends in its comma.
std::string SpokenNumber(std::string_view number);

// A text of the window as a screen reader reads it back: each number's
// comma said as a word, «=» as «равно» and «:» by the division sign's name, so that
// «61,08 : 4 = » reads «61 запятая 08 разделить на 4 равно». A voice would
// make a bare comma a pause and drop the signs.
std::string SpokenText(std::string_view text);

// The exercise line as one phrase, in reading order, with the answer so far:
// «61 запятая 08 разделить на 4 равно 15 запятая 2»; empty while no
// exercise is open.
std::string SpokenExerciseLine(const TExerciseBoard& board);

// The exercise as it is read out: «37 запятая 71 разделить на 3»; empty
// while no exercise is open.
std::string SpokenExercise(const TExerciseBoard& board);

// The short echo of a digit, comma or backspace key: «ответ 12 запятая 5»,
// «ответ пуст», or the prompt to open an exercise when that is what the key
// brought up.
std::string SpokenAfterKey(const TExerciseBoard& board);

} // namespace delenie::form
