#pragma once

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"

#include <QWidget>

#include <array>
#include <vector>

class TAutoSizeLabel;
class TSpeedButton;

// The program's one window: a borderless rounded card with the exercise
// line, the verdict, the command buttons and the keypad, built from the form
// definition. It shows the board's texts and hands every click to the board;
// the rules live there.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Draws come from the program's one random source unless a test hands
    // in its own; it must outlive the window.
    explicit TForm1(delenie::TDrawSource& draws = delenie::ProgramRandomSource(), QWidget* parent = nullptr);

    static constexpr int kWidth = delenie::form::kWindowWidth;
    static constexpr int kHeight = delenie::form::kWindowHeight;
    static constexpr QPoint kScreenPosition{delenie::form::kScreenLeft, delenie::form::kScreenTop};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateControl(const delenie::form::TControlDef& def);
    TAutoSizeLabel* CreateLabel(const delenie::form::TControlDef& def);
    TSpeedButton* CreateButton(const delenie::form::TControlDef& def);
    void FormCreate();
    void FormKeyPress(QKeyEvent* event);
    void MoveToScreenPosition();

    void Sbtn_dalClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SBDigitClick(int digit);
    void SB_zptClick();
    void SB_bsClick();

    void ShowBoard();
    void LayOutExerciseLine();
    TAutoSizeLabel*& BoardLabel(delenie::form::TBoardText text);

    delenie::TExerciseBoard board_;

    // The labels that show the board's texts, by the text they show.
    std::array<TAutoSizeLabel*, 6> boardLabels_{};
    // The exercise line from left to right.
    std::vector<QWidget*> exerciseLine_;
    TSpeedButton* Sbtn_dal = nullptr;
};
