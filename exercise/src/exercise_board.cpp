#include "delenie/exercise_board.h"

#include "delenie/decimal_text.h"

namespace delenie {

TExerciseBoard::TExerciseBoard(TDrawSource& draws) : draws_(&draws) {}

void TExerciseBoard::NextExercise()
{
    exercise_ = GenerateExercise(*draws_);
    verdict_.clear();
    answer_.clear();
    operator_ = kOperator;
    dividend_ = FormatDecimal(exercise_->dividend);
    divisor_ = FormatDecimal(exercise_->divisor) + kEquals;
}

void TExerciseBoard::PressDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (!ExerciseOpen()) {
        verdict_ = kOpenExercise;
        return;
    }
    answer_ += static_cast<char>('0' + digit);
    verdict_.clear();
}

void TExerciseBoard::PressComma()
{
    if (!ExerciseOpen()) {
        verdict_ = kOpenExercise;
        return;
    }
    // No comma before the first digit and never a second one.
    if (!answer_.empty() && answer_.find(',') == std::string::npos) {
        answer_ += ',';
        verdict_.clear();
    }
}

void TExerciseBoard::PressBackspace()
{
    if (answer_.empty())
        return;
    answer_.pop_back();
    verdict_.clear();
}

void TExerciseBoard::CheckAnswer()
{
    const bool right = answer_ == ExpectedAnswer();
    verdict_ = right ? kCorrect : kWrong;
    colour_ = right ? TVerdictColour::Green : TVerdictColour::Red;
}

std::string TExerciseBoard::ExpectedAnswer() const
{
    return FormatDecimal(exercise_ ? exercise_->quotient : 0.0);
}

} // namespace delenie
