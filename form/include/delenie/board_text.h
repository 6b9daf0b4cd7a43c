#pragma once

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"

#include <string_view>

namespace delenie::form {

// The board text a label of the form shows; empty for a label that shows
// none.
inline std::string_view BoardTextOf(const TExerciseBoard& board, TBoardText text)
{
    switch (text) {
    case TBoardText::Dividend:
        return board.DividendText();
    case TBoardText::Operator:
        return board.OperatorText();
    case TBoardText::Divisor:
        return board.DivisorText();
    case TBoardText::Answer:
        return board.AnswerText();
    case TBoardText::Verdict:
        return board.VerdictText();
    case TBoardText::None:
        break;
    }
    return {};
}

} // namespace delenie::form
