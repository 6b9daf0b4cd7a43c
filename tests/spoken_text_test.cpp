#include "delenie/spoken_text.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace delenie {
namespace {

TEST(SpokenText, SaysTheCommaAsAWord)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10,8", "10 запятая 8"}, {"12,", "12 запятая"}, {"0,05", "0 запятая 05"}, {"37", "37"}, {"", ""},
    };
    for (const auto& [number, spoken] : cases)
        EXPECT_EQ(form::SpokenNumber(number), spoken) << number;
}

TEST(SpokenText, ReadsTheWindowsTextsBackInWords)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"61,08", "61 запятая 08"}, {"4 = ", "4 равно"}, {" : ", "разделить на"},
        {"61,08 : 4 = 15,27", "61 запятая 08 разделить на 4 равно 15 запятая 27"},
        {"ошибка", "ошибка"}, {"Откройте пример!", "Откройте пример!"}, {"  ", ""},
    };
    for (const auto& [shown, spoken] : cases)
        EXPECT_EQ(form::SpokenText(shown), spoken) << shown;
}

TEST(SpokenText, ReadsTheLineAsOnePhraseWithTheAnswerSoFar)
{
    testing::TScriptedDraws draws({2, 11, 4}); // 37,5 : 3
    TExerciseBoard board(draws);
    EXPECT_EQ(form::SpokenExerciseLine(board), "");
    board.NextExercise();
    EXPECT_EQ(form::SpokenExerciseLine(board), "37 запятая 5 разделить на 3 равно");
    board.PressDigit(1);
    board.PressDigit(2);
    board.PressComma();
    EXPECT_EQ(form::SpokenExerciseLine(board), "37 запятая 5 разделить на 3 равно 12 запятая");
}

TEST(SpokenText, ReadsTheExerciseAndEchoesEachKey)
{
    testing::TScriptedDraws draws({2, 11, 4}); // 37,5 : 3
    TExerciseBoard board(draws);
    EXPECT_EQ(form::SpokenExercise(board), "");
    board.PressDigit(1);
    EXPECT_EQ(form::SpokenAfterKey(board), TExerciseBoard::kOpenExercise);

    board.NextExercise();
    EXPECT_EQ(form::SpokenExercise(board), "37 запятая 5 разделить на 3");
    board.PressDigit(1);
    board.PressDigit(2);
    board.PressComma();
    EXPECT_EQ(form::SpokenAfterKey(board), "ответ 12 запятая");
    board.PressDigit(5);
    EXPECT_EQ(form::SpokenAfterKey(board), "ответ 12 запятая 5");
    for (int i = 0; i < 4; ++i)
        board.PressBackspace();
    EXPECT_EQ(form::SpokenAfterKey(board), "ответ пуст");
}

} // namespace
} // namespace delenie
