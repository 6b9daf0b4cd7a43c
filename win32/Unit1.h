#pragma once

#include "button_press.h"
#include "form_controls.h"
#include "form_painting.h"
#include "form_scale.h"
#include "screen_reader_source.h"

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"
#include "delenie/form_flow.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The program's one window: a borderless rounded card with the exercise
// line, the verdict, the command buttons and the keypad, built from the form
// definition. Its controls are no windows of their own: the form paints them
// in painting order (form_painting.h) and works out which button the mouse
// is on, so that no button can ever take the keyboard focus. It forwards
// every click to the form's click flow and shows what the flow hands it; the
// rules live in the board.
class TForm1 final : private delenie::form::IFormView {
public:
    // Creates the window, hidden, with the first exercise drawn. Draws come
    // from the program's one random source unless a test hands in its own;
    // it must outlive the window.
    explicit TForm1(HINSTANCE instance, delenie::TDrawSource& draws = delenie::ProgramRandomSource());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window, active, so that Esc works before any click.
    void Show(int showCommand);

    HWND Window() const { return window_; }
    // The window as a screen reader reads it.
    TScreenReaderSource& ScreenReader() { return screenReader_; }
    const TScreenReaderSource& ScreenReader() const { return screenReader_; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void FormCreate();
    void FormKeyPress(wchar_t key);

    // What the click flow asks of the window.
    void ShowText(std::size_t control, std::string_view text) override;
    void ShowTextColour(std::size_t control, delenie::TRgb colour) override;
    int LeftOf(std::size_t control) const override;
    int WidthOf(std::size_t control) const override;
    void MoveLeft(std::size_t control, int left) override;
    void CloseWindow() override;
    void Announce(std::string_view speech) override;
    void ShowSpokenLine(std::string_view spoken) override;

    void SetLabelText(std::size_t control, std::wstring text);

    // Draws the form at a DPI, every control laid out again.
    void ApplyDpi(UINT dpi);
    // Draws the window at the DPI it fits at from a place, or from where it
    // stands, and moves it there.
    void FitToScreen(std::optional<POINT> place);

    void Invalidate(const RECT& box);

    // The mouse on the buttons.
    std::optional<std::size_t> ButtonAt(POINT point) const;
    void Apply(const TButtonPress::TChange& change);
    void TrackLeave() const;

    HWND window_ = nullptr;
    UINT monitorDpi_ = 96;
    delenie::TExerciseBoard board_;
    delenie::form::TFormFlow flow_{board_, *this};
    TFormControls controls_;
    TFormScale scale_;
    TButtonPress press_;
    std::unique_ptr<TFormPainting> painting_; // while the window lives
    TScreenReaderSource screenReader_{controls_, flow_};
    bool shown_ = false; // Show has handed the first exercise to the flow
};
