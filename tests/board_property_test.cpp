#include "delenie/exercise_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace delenie {
namespace {

bool IsAnswerText(const std::string& answer)
{
    if (!answer.empty() && answer.front() == ',')
        return false;
    int commas = 0;
    for (const char c : answer) {
        if (c == ',')
            ++commas;
        else if (c < '0' || c > '9')
            return false;
    }
    return commas <= 1;
}

// A million random presses, the properties checked after each one.
TEST(ExerciseBoardProperties, HoldAfterEveryRandomPress)
{
    TRandomSource draws(99);
    TExerciseBoard board(draws);
    std::mt19937 engine(2026);
    // Backspaces and checks often enough that answers stay short.
    std::discrete_distribution<int> kind({1, 10, 2, 4, 3}); // next, digit, comma, backspace, check
    std::uniform_int_distribution<int> digit(0, 9);
    int correct = 0;

    // Now and then a planned run of presses: clear the answer, type the
    // expected one and check it, so that "верно" comes up too.
    std::string plan;
    for (int step = 0; step < 1'000'000; ++step) {
        const TVerdictColour before = board.VerdictColour();
        if (plan.empty() && board.CurrentExercise() && step % 50 == 0)
            plan = std::string(board.AnswerText().size(), 'B') + board.ExpectedAnswer() + "?";
        int k = kind(engine);
        int d = digit(engine);
        if (!plan.empty()) {
            const char p = plan.front();
            plan.erase(plan.begin());
            k = p == 'B' ? 3 : p == ',' ? 2 : p == '?' ? 4 : 1;
            d = p - '0';
        }
        switch (k) {
        case 0: board.NextExercise(); break;
        case 1: board.PressDigit(d); break;
        case 2: board.PressComma(); break;
        case 3: board.PressBackspace(); break;
        default: board.CheckAnswer(); break;
        }
        const std::string& verdict = board.VerdictText();
        ASSERT_TRUE(IsAnswerText(board.AnswerText())) << "step " << step << ": " << board.AnswerText();
        ASSERT_TRUE(verdict.empty() || verdict == TExerciseBoard::kCorrect || verdict == TExerciseBoard::kWrong ||
                    verdict == TExerciseBoard::kOpenExercise)
            << "step " << step << ": " << verdict;
        if (k != 4) {
            ASSERT_EQ(board.VerdictColour(), before) << "step " << step;
        }
        if (verdict == TExerciseBoard::kCorrect) {
            ASSERT_EQ(board.AnswerText(), board.ExpectedAnswer()) << "step " << step;
            correct += k == 4;
        }
        if (k == 4) {
            ASSERT_EQ(board.VerdictColour() == TVerdictColour::Green, verdict == TExerciseBoard::kCorrect);
        }
    }
    EXPECT_GT(correct, 1000); // the walk did reach right answers
}

} // namespace
} // namespace delenie
