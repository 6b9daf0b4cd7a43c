#pragma once

// What follows a click, written once for every window system: the board
// operation a control is bound to, the order in which the labels then show
// the board's texts, the exercise line laid out again after a new exercise,
// and the window closed by «Выход». A window system implements IFormView
// with toolkit code only and forwards its clicks here.

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"

#include <cstddef>
#include <string_view>

namespace delenie::form {

// What the flow asks of a window. Controls are named by their index in
// kControls; places are in the window's own pixels, whatever its scale.
class IFormView {
public:
    virtual ~IFormView() = default;

    // A label shows a new text (UTF-8). An auto-size label takes its text's
    // size at once; a label whose text and colour are unchanged need not
    // repaint.
    virtual void ShowText(std::size_t control, std::string_view text) = 0;
    // The verdict label draws its text in this colour from now on.
    virtual void ShowTextColour(std::size_t control, TRgb colour) = 0;
    // A label's left edge and width as laid out now.
    virtual int LeftOf(std::size_t control) const = 0;
    virtual int WidthOf(std::size_t control) const = 0;
    // Moves a label's left edge; its top stays.
    virtual void MoveLeft(std::size_t control, int left) = 0;
    // Closes the window: the program ends.
    virtual void CloseWindow() = 0;
    // The exercise line as a screen reader re-reads it, after the texts are
    // shown: one phrase in reading order, with the answer so far. A window
    // whose screen reader reads each label by its own name ignores it.
    virtual void ShowSpokenLine(std::string_view /*spoken*/) {}
    // What a screen reader should say now, after the texts are shown: the
    // exercise once the window is first shown, the verdict on every check (a
    // repeated one too), the new exercise after «Далее», the answer so far
    // after a key. A window without a screen reader's channel ignores it.
    virtual void Announce(std::string_view /*speech*/) {}
};

class TFormFlow {
public:
    // Both must outlive the flow.
    TFormFlow(TExerciseBoard& board, IFormView& view) : board_(board), view_(view) {}

    // Every click of every window system comes here: the handler the form
    // definition binds the control to runs; a control bound to nothing does
    // nothing.
    void Click(std::size_t control);
    // FormCreate's click on «Далее»: the first exercise is drawn before the
    // window is first shown.
    void StartFirstExercise();
    // Esc, as «Выход»: the window closes.
    void Exit();

    // The exercise labels lose their designed texts before the window is
    // first shown; the operator keeps its ".".
    void ClearDesignedTexts();
    // Every label shows its board text, the verdict in the verdict colour.
    void ShowBoard();
    // Each control of the exercise line starts where the one before it ends.
    void LayOutExerciseLine();

    // The window is on the screen, where a screen reader hears it: the
    // exercise drawn while it was made is said now. Until then nothing is
    // said, since nothing could hear it; a later call says nothing again.
    void WindowShown();
    // A screen reader has come to the window after it was shown, and heard
    // nothing of its start: it hears the exercise as at start.
    void ScreenReaderArrived();

    const TExerciseBoard& Board() const { return board_; }

private:
    // The handlers of the kinds of button, reached through Click only.
    void NextExercise();
    void CheckAnswer();
    void PressDigit(int digit);
    void PressComma();
    void PressBackspace();

    // Hands the speech on once the window is shown.
    void Say(std::string_view speech);

    TExerciseBoard& board_;
    IFormView& view_;
    bool shown_ = false;
};

} // namespace delenie::form
