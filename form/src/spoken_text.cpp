#include "delenie/spoken_text.h"

#include "delenie/decimal_text.h"

namespace delenie::form {

std::string SpokenExercise(const TExerciseBoard& board)
{
    const auto& exercise = board.CurrentExercise();
    if (!exercise)
        return {};
    return board.DividendText() + " разделить на " + FormatDecimal(exercise->divisor);
}

std::string SpokenAfterKey(const TExerciseBoard& board)
{
    if (board.VerdictText() == TExerciseBoard::kOpenExercise)
        return board.VerdictText();
    if (board.AnswerText().empty())
        return "ответ пуст";
    return "ответ " + board.AnswerText();
}

} // namespace delenie::form
