#include "delenie/form_flow.h"

#include "delenie/board_text.h"
#include "delenie/spoken_text.h"

namespace delenie::form {

void TFormFlow::Click(std::size_t control)
{
    if (control >= kControls.size())
        return;
    const TControlDef& def = kControls[control];
    switch (def.click) {
    case TClick::NextExercise:
        NextExercise();
        break;
    case TClick::CheckAnswer:
        CheckAnswer();
        break;
    case TClick::Exit:
        Exit();
        break;
    case TClick::Digit:
        if (const auto digit = DigitOf(def))
            PressDigit(*digit);
        break;
    case TClick::Comma:
        PressComma();
        break;
    case TClick::Backspace:
        PressBackspace();
        break;
    case TClick::None:
        break;
    }
}

void TFormFlow::StartFirstExercise()
{
    Click(ControlIndex(kFirstClick));
}

void TFormFlow::NextExercise()
{
    board_.NextExercise();
    ShowBoard();
    LayOutExerciseLine();
    Say(SpokenExercise(board_));
}

void TFormFlow::CheckAnswer()
{
    board_.CheckAnswer();
    ShowBoard();
    Say(board_.VerdictText());
}

void TFormFlow::Exit()
{
    view_.CloseWindow();
}

void TFormFlow::PressDigit(int digit)
{
    board_.PressDigit(digit);
    ShowBoard();
    Say(SpokenAfterKey(board_));
}

void TFormFlow::PressComma()
{
    board_.PressComma();
    ShowBoard();
    Say(SpokenAfterKey(board_));
}

void TFormFlow::PressBackspace()
{
    board_.PressBackspace();
    ShowBoard();
    Say(SpokenAfterKey(board_));
}

void TFormFlow::ClearDesignedTexts()
{
    for (const TBoardText text : {TBoardText::Dividend, TBoardText::Divisor, TBoardText::Answer, TBoardText::Verdict})
        view_.ShowText(BoardLabelIndex(text), {});
}

void TFormFlow::ShowBoard()
{
    // Colour first, so that a new verdict appears in its colour at once.
    view_.ShowTextColour(BoardLabelIndex(TBoardText::Verdict), RgbOf(board_.VerdictColour()));
    for (const TBoardText text : kShowOrder)
        view_.ShowText(BoardLabelIndex(text), BoardTextOf(board_, text));
    view_.ShowSpokenLine(SpokenExerciseLine(board_));
}

void TFormFlow::WindowShown()
{
    if (shown_)
        return;
    shown_ = true;
    Say(SpokenExercise(board_));
}

void TFormFlow::ScreenReaderArrived()
{
    Say(SpokenExercise(board_));
}

void TFormFlow::Say(std::string_view speech)
{
    if (shown_ && !speech.empty())
        view_.Announce(speech);
}

void TFormFlow::LayOutExerciseLine()
{
    for (std::size_t i = 1; i < kExerciseLine.size(); ++i) {
        const std::size_t before = ControlIndex(kExerciseLine[i - 1]);
        view_.MoveLeft(ControlIndex(kExerciseLine[i]), view_.LeftOf(before) + view_.WidthOf(before));
    }
}

} // namespace delenie::form
