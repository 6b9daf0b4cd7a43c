#include "delenie/spoken_text.h"

#include "delenie/decimal_text.h"

namespace delenie::form {

std::string SpokenNumber(std::string_view number)
{
    // A screen reader's voice makes a comma between digits a pause, so
    // "10,8" would sound like two numbers: the comma is said as a word.
    std::string spoken;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] != ',') {
            spoken += number[i];
            continue;
        }
        if (!spoken.empty())
            spoken += ' ';
        spoken += "запятая";
        if (i + 1 < number.size())
            spoken += ' ';
    }
    return spoken;
}

std::string SpokenExercise(const TExerciseBoard& board)
{
    const auto& exercise = board.CurrentExercise();
    if (!exercise)
        return {};
    return SpokenNumber(board.DividendText()) + " разделить на " + FormatDecimal(exercise->divisor);
}

std::string SpokenAfterKey(const TExerciseBoard& board)
{
    if (board.VerdictText() == TExerciseBoard::kOpenExercise)
        return board.VerdictText();
    if (board.AnswerText().empty())
        return "ответ пуст";
    return "ответ " + SpokenNumber(board.AnswerText());
}

} // namespace delenie::form
