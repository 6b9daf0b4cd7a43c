#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace delenie {
namespace {

using C = TVerdictColour;

// Presses, one character each: N "Далее", 0-9 a digit key, ',' the comma,
// B backspace, ? the check.
void Press(TExerciseBoard& board, const std::string& presses)
{
    for (const char p : presses) {
        switch (p) {
        case 'N': board.NextExercise(); break;
        case ',': board.PressComma(); break;
        case 'B': board.PressBackspace(); break;
        case '?': board.CheckAnswer(); break;
        default: board.PressDigit(p - '0'); break;
        }
    }
}

struct TPressCase {
    const char* presses;
    const char* answer;
    const char* verdict;
    TVerdictColour colour;
};

// Every exercise in these cases is 37,5 : 3 = and expects 12,5.
const std::vector<int> kExercise125{2, 11, 4};

TEST(ExerciseBoard, FollowsTheRulesOfTheKeys)
{
    const std::vector<TPressCase> cases{
        {"N", "", "", C::Red},
        {"N125,5?", "125,5", "ошибка", C::Red},
        {"N12,5?", "12,5", "верно", C::Green},
        {"N12,50?", "12,50", "ошибка", C::Red},        // equal value, other text
        {"N012,5?", "012,5", "ошибка", C::Red},
        {"N12?", "12", "ошибка", C::Red},
        {"N125?", "125", "ошибка", C::Red},
        {"N12,?", "12,", "ошибка", C::Red},
        {"N?", "", "ошибка", C::Red},                   // an empty answer
        {"N,", "", "", C::Red},                         // no comma before a digit
        {"N12,,5", "12,5", "", C::Red},                 // no second comma
        {"N12,B,5?", "12,5", "верно", C::Green},        // comma again after backspace
        {"N12,5?B", "12,", "", C::Green},               // an edit clears the text, not the colour
        {"N12,5?1", "12,51", "", C::Green},
        {"N12?,", "12,", "", C::Red},
        {"N12,5?,", "12,5", "верно", C::Green},         // a refused comma keeps the verdict
        {"N?B", "", "ошибка", C::Red},                  // backspace on nothing keeps the verdict
        {"N?,", "", "ошибка", C::Red},
        {"N12,5??", "12,5", "верно", C::Green},         // the same verdict twice
        {"N12,5?N", "", "", C::Green},                  // next keeps the colour
        {"N12,5?N?", "", "ошибка", C::Red},
        {"N12BB12,5?", "12,5", "верно", C::Green},
        {"NB", "", "", C::Red},
        {"N00000000000000000000", "00000000000000000000", "", C::Red}, // no length limit
        {"5", "", "Откройте пример!", C::Red},          // no exercise open yet
        {",", "", "Откройте пример!", C::Red},
        {"B", "", "", C::Red},
        {"?", "", "ошибка", C::Red},                    // expects 0 with no exercise
        {"5N", "", "", C::Red},
    };
    for (const auto& c : cases) {
        testing::TScriptedDraws draws(kExercise125);
        TExerciseBoard board(draws);
        Press(board, c.presses);
        EXPECT_EQ(board.AnswerText(), c.answer) << c.presses;
        EXPECT_EQ(board.VerdictText(), c.verdict) << c.presses;
        EXPECT_EQ(board.VerdictColour(), c.colour) << c.presses;
    }
}

TEST(ExerciseBoard, StartsAsTheWindowLeavesItAndShowsEachNewExercise)
{
    testing::TScriptedDraws draws({2, 11, 56, 9, 2, 0});
    TExerciseBoard board(draws);
    EXPECT_EQ(board.DividendText(), "");
    EXPECT_EQ(board.OperatorText(), ".");
    EXPECT_EQ(board.DivisorText(), "");
    EXPECT_FALSE(board.CurrentExercise().has_value());
    EXPECT_EQ(board.ExpectedAnswer(), "0");

    board.NextExercise();
    EXPECT_EQ(board.DividendText(), "37,71");
    EXPECT_EQ(board.OperatorText(), " : ");
    EXPECT_EQ(board.DivisorText(), "3 = ");
    EXPECT_EQ(board.ExpectedAnswer(), "12,57");

    Press(board, "12,57?");
    EXPECT_EQ(board.VerdictText(), "верно");
    board.NextExercise(); // divisor 10, whole part 3, fraction digits 1
    EXPECT_EQ(board.DividendText(), "31");
    EXPECT_EQ(board.DivisorText(), "10 = ");
    EXPECT_EQ(board.ExpectedAnswer(), "3,1");
    EXPECT_EQ(board.AnswerText(), "");
    EXPECT_EQ(board.VerdictText(), "");
    EXPECT_EQ(board.VerdictColour(), C::Green);
}

TEST(ExerciseBoard, IgnoresDigitsOutsideTheKeypad)
{
    testing::TScriptedDraws draws(kExercise125);
    TExerciseBoard board(draws);
    board.NextExercise();
    Press(board, "1?");
    for (const int d : {-1, 10, 42})
        board.PressDigit(d);
    EXPECT_EQ(board.AnswerText(), "1");
    EXPECT_EQ(board.VerdictText(), "ошибка");
}

// The relative luminance of an sRGB colour, as contrast ratios are worked
// out for text on a screen.
double Luminance(TRgb colour)
{
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double Contrast(TRgb a, TRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(VerdictColour, EachReadsOnTheWhiteCardInItsOwnHue)
{
    // The verdict stands on the card's fixed white. Text of 24 px and more
    // is large text, which needs 3:1; smaller text needs 4.5:1.
    const form::TFontDef font = form::kControls.at(form::BoardLabelIndex(form::TBoardText::Verdict)).font;
    const double needed = font.characterHeight >= 24 ? 3.0 : 4.5;
    struct TCase {
        TVerdictColour colour;
        std::uint8_t TRgb::*strongest; // the channel that gives the colour its name
    };
    for (const TCase& c : {TCase{C::Green, &TRgb::green}, TCase{C::Red, &TRgb::red}}) {
        const TRgb rgb = RgbOf(c.colour);
        const auto where = ::testing::Message() << (c.colour == C::Green ? "green" : "red");
        EXPECT_GE(Contrast(rgb, form::kWhite), needed) << where;
        for (std::uint8_t TRgb::*other : {&TRgb::red, &TRgb::green, &TRgb::blue}) {
            if (other != c.strongest) {
                EXPECT_GT(int{rgb.*c.strongest}, int{rgb.*other}) << where;
            }
        }
    }
}

} // namespace
} // namespace delenie
