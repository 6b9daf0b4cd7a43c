#pragma once

// What a screen reader says after a click, in words a pupil understands.
// Plain text for any window system's channel to a screen reader.

#include "delenie/exercise_board.h"

#include <string>

namespace delenie::form {

// The exercise as it is read out: «37,71 разделить на 3»; empty while no
// exercise is open.
std::string SpokenExercise(const TExerciseBoard& board);

// The short echo of a digit, comma or backspace key: the answer so far, or
// the prompt to open an exercise when that is what the key brought up.
std::string SpokenAfterKey(const TExerciseBoard& board);

} // namespace delenie::form
