#pragma once

#include "delenie/exercise_board.h"

#include <QWidget>

#include <array>

class TAutoSizeLabel;
class TBackgroundCard;
class TFrameShape;
class TSpeedButton;

// The program's one window: a borderless rounded card with the exercise
// line, the verdict, the command buttons and the keypad. It shows the
// board's texts and hands every click to the board; the rules live there.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Draws come from the program's one random source unless a test hands
    // in its own; it must outlive the window.
    explicit TForm1(delenie::TDrawSource& draws = delenie::ProgramRandomSource(), QWidget* parent = nullptr);

    static constexpr int kWidth = 393;
    static constexpr int kHeight = 612;
    static constexpr QPoint kScreenPosition{120, 40};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void FormKeyPress(QKeyEvent* event);
    void MoveToScreenPosition();

    void Sbtn_dalClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SBDigitClick(const TSpeedButton* key);
    void SB_zptClick();
    void SB_bsClick();

    void ShowBoard();
    void LayOutExerciseLine();

    delenie::TExerciseBoard board_;

    TBackgroundCard* Image1 = nullptr;
    TAutoSizeLabel* L_otv = nullptr;
    TAutoSizeLabel* L_pr1 = nullptr;
    TAutoSizeLabel* Label1 = nullptr;
    TAutoSizeLabel* Label7 = nullptr;
    TAutoSizeLabel* L_ver = nullptr;
    TFrameShape* Shape5 = nullptr;
    TSpeedButton* Sbtn_dal = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    std::array<TSpeedButton*, 10> SB{}; // SB0 to SB9
    TSpeedButton* SB_zpt = nullptr;
    TSpeedButton* SB_bs = nullptr;
    TAutoSizeLabel* Lbl_z = nullptr;
    TAutoSizeLabel* L_pr2 = nullptr;
    TAutoSizeLabel* Label2 = nullptr;
};
