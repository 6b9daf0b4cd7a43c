/*
 * Turns the board's texts into phrases for a voice. SpokenText splits a text at spaces, replaces
 * the signs that stand alone as words and hands the other words to SpokenNumber, which replaces
 * commas. The exercise line takes that whole path, while the exercise alone and the key echo call
 * SpokenNumber directly. The board is only read.
 */
#include "delenie/spoken_text.h"

#include "delenie/board_text.h"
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
        // Spaces go only between parts: "12,5" gives "12 запятая 5", while "12," ends at the word
        // with no space after it.
        if (!spoken.empty())
            spoken += ' ';
        spoken += "запятая";
        if (i + 1 < number.size())
            spoken += ' ';
    }
    return spoken;
}

namespace {

// The division sign as the ear hears it: the name the form gives it.
std::string_view DivisionSign()
{
    return kControls[BoardLabelIndex(TBoardText::Operator)].accessibleName;
}

} // namespace

std::string SpokenText(std::string_view text)
{
    std::string spoken;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Skips runs of spaces, so an empty text in the joined line leaves no gap in the phrase.
        if (text[begin] == ' ') {
            ++begin;
            continue;
        }
        std::size_t end = text.find(' ', begin);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(begin, end - begin);
        if (!spoken.empty())
            spoken += ' ';
        // A sign counts only as a whole word; inside a longer word it passes through SpokenNumber
        // unchanged.
        if (word == "=")
            spoken += "равно";
        else if (word == ":")
            spoken += DivisionSign();
        else
            spoken += SpokenNumber(word);
        begin = end;
    }
    return spoken;
}

std::string SpokenExerciseLine(const TExerciseBoard& board)
{
    if (!board.CurrentExercise())
        return {};
    std::string line;
    // The space after each text keeps neighbours separate words; SpokenText drops the surplus
    // ones.
    for (const std::string_view name : kExerciseLine)
        line += std::string(BoardTextOf(board, kControls[ControlIndex(name)].shows)) + ' ';
    return SpokenText(line);
}

std::string SpokenExercise(const TExerciseBoard& board)
{
    const auto& exercise = board.CurrentExercise();
    if (!exercise)
        return {};
    return SpokenNumber(board.DividendText()) + ' ' + std::string(DivisionSign()) + ' '
        + FormatDecimal(exercise->divisor);
}

std::string SpokenAfterKey(const TExerciseBoard& board)
{
    // Tested before the answer, so the prompt wins over "ответ пуст" when the answer is empty too.
    if (board.VerdictText() == TExerciseBoard::kOpenExercise)
        return board.VerdictText();
    if (board.AnswerText().empty())
        return "ответ пуст";
    return "ответ " + SpokenNumber(board.AnswerText());
}

} // namespace delenie::form
