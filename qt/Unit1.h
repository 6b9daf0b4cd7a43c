#pragma once

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"
#include "delenie/form_flow.h"

#include "accessibility/accessible_form.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class TAnnouncer;
class TScreenReaderArrival;
class TAutoSizeLabel;
class TSpeedButton;

// The program's one window: a borderless rounded card with the exercise
// line, the verdict, the command buttons and the keypad, built from the form
// definition. It forwards every click to the form's click flow and shows
// what the flow hands it, and what the flow says to a screen reader; the
// rules live in the board.
class TForm1 : public QWidget, private delenie::form::IFormView, public IReadingOrder {
    Q_OBJECT

public:
    // Draws come from the program's one random source unless a test hands
    // in its own; it must outlive the window.
    explicit TForm1(delenie::TDrawSource& draws = delenie::ProgramRandomSource(), QWidget* parent = nullptr);

    static constexpr int kWidth = delenie::form::kWindowWidth;
    static constexpr int kHeight = delenie::form::kWindowHeight;
    static constexpr QPoint kScreenPosition{delenie::form::kScreenLeft, delenie::form::kScreenTop};

    // The controls a screen reader reads, in the form's reading order, then
    // the unseen announcer.
    std::vector<QWidget*> ReadingOrder() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateControl(std::size_t index);
    TAutoSizeLabel* CreateLabel(const delenie::form::TControlDef& def);
    TSpeedButton* CreateButton(std::size_t index);
    void FormCreate();
    void FormKeyPress(QKeyEvent* event);
    void MoveToScreenPosition();

    // What the click flow asks of the window.
    void ShowText(std::size_t control, std::string_view text) override;
    void ShowTextColour(std::size_t control, delenie::TRgb colour) override;
    int LeftOf(std::size_t control) const override;
    int WidthOf(std::size_t control) const override;
    void MoveLeft(std::size_t control, int left) override;
    void CloseWindow() override;
    void Announce(std::string_view speech) override;

    TAutoSizeLabel* Label(std::size_t control) const;

    delenie::TExerciseBoard board_;
    delenie::form::TFormFlow flow_{board_, *this};

    // The controls by their index in the form definition.
    std::array<QWidget*, delenie::form::kControls.size()> controls_{};
    TAnnouncer* announcer_ = nullptr;
    TScreenReaderArrival* arrival_ = nullptr;
};
