#pragma once

#include "delenie/exercise.h"
#include "delenie/random_source.h"
#include "delenie/verdict_colour.h"

#include <optional>
#include <string>

namespace delenie {

// Everything the exercise area shows, and the rules of its buttons. The
// texts are exactly what the labels show, and the rules read them: an
// exercise is open while the dividend text is not empty, and an answer is
// right only when its text is the expected text character for character.
class TExerciseBoard {
public:
    // The draws come from the program's one random source unless a test
    // hands in its own; the source must outlive the board.
    explicit TExerciseBoard(TDrawSource& draws = ProgramRandomSource());

    void NextExercise();
    void PressDigit(int digit); // 0 to 9; anything else is ignored
    void PressComma();
    void PressBackspace();
    void CheckAnswer();

    const std::string& DividendText() const { return dividend_; }
    const std::string& OperatorText() const { return operator_; }
    const std::string& DivisorText() const { return divisor_; }
    const std::string& AnswerText() const { return answer_; }
    const std::string& VerdictText() const { return verdict_; }
    TVerdictColour VerdictColour() const { return colour_; }
    const std::optional<TExercise>& CurrentExercise() const { return exercise_; }

    // The answer that CheckAnswer accepts: "0" while no exercise is open.
    std::string ExpectedAnswer() const;

    static constexpr const char* kCorrect = "верно";
    static constexpr const char* kWrong = "ошибка";
    static constexpr const char* kOpenExercise = "Откройте пример!";
    static constexpr const char* kOperator = " : ";
    static constexpr const char* kEquals = " = ";

private:
    bool ExerciseOpen() const { return !dividend_.empty(); }

    TDrawSource* draws_;
    std::string dividend_;
    std::string operator_ = ".";
    std::string divisor_;
    std::string answer_;
    std::string verdict_;
    TVerdictColour colour_ = TVerdictColour::Red;
    std::optional<TExercise> exercise_;
};

} // namespace delenie
