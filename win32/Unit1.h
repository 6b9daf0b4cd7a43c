#pragma once

#include "accessible_source.h"
#include "button_look.h"
#include "button_press.h"
#include "finished_looks.h"
#include "gdi_object.h"
#include "update_painting.h"
#include "window_fonts.h"

#include "delenie/exercise_board.h"
#include "delenie/form_definition.h"
#include "delenie/form_flow.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program's one window: a borderless rounded card with the exercise
// line, the verdict, the command buttons and the keypad, built from the form
// definition. Its controls are no windows of their own: the form paints them
// in painting order and works out which button the mouse is on, so that no
// button can ever take the keyboard focus. It forwards every click to the
// form's click flow and shows what the flow hands it; the rules live in the
// board.
class TForm1 final : public IAccessibleSource, private delenie::form::IFormView {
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

    // The screen reader's view.
    HWND Window() const override { return window_; }
    std::wstring Name() const override;
    // The labels and buttons in reading order, then the announcement.
    std::size_t ItemCount() const override { return accessibleItems_.size() + 1; }
    TAccessibleItem Item(std::size_t i) const override;
    void Press(std::size_t i) override;

private:
    // One control of the form as the window holds it.
    struct TControl {
        const delenie::form::TControlDef* def;
        RECT box{}; // client pixels at the window's DPI
        HFONT font = nullptr; // the window's font of its face and size, or its own
        TFont ownFont; // a narrowed font of its own, where its text must fit
        std::wstring text; // a label's current text, a button's caption
    };

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void FormCreate();
    void FormKeyPress(wchar_t key);
    void SetRoundedRegion();

    // What the click flow asks of the window.
    void ShowText(std::size_t control, std::string_view text) override;
    void ShowTextColour(std::size_t control, delenie::TRgb colour) override;
    int LeftOf(std::size_t control) const override;
    int WidthOf(std::size_t control) const override;
    void MoveLeft(std::size_t control, int left) override;
    void CloseWindow() override;
    void Announce(std::string_view speech) override;

    void SetLabelText(std::size_t control, std::wstring text);
    void FitLabel(TControl& label);
    void KeepInsideCard(TControl& label);

    // Scale: the form is drawn at dpi_, the monitor's DPI or less where the
    // window would not fit the monitor's work area at it.
    void ApplyDpi(UINT dpi);
    // Draws the window at the DPI it fits at from a place, or from where it
    // stands, and moves it there.
    void FitToScreen(std::optional<POINT> place);
    int ClientWidth() const;
    int ClientHeight() const;

    // Painting.
    void Paint(HDC dc, const RECT& dirty) const;
    void PaintLabel(HDC dc, const TControl& label) const;
    bool OnPlainCard(std::size_t control) const;
    void Repaint(const RECT& box);
    void RepaintButton(std::size_t button);
    bool AloneOnCard(std::size_t control) const;
    void PaintChanged();

    // The mouse on the buttons.
    std::optional<std::size_t> ButtonAt(POINT point) const;
    void Apply(const TButtonPress::TChange& change);
    void TrackLeave() const;

    void AnnounceNameChange(std::size_t control);

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    UINT monitorDpi_ = 96;
    delenie::TExerciseBoard board_;
    delenie::form::TFormFlow flow_{board_, *this};
    std::vector<TControl> controls_; // in painting order, as in the form definition
    // One font of each face, size and weight the controls use, at the DPI
    // the window is drawn at: nine for the form's 25 labels and buttons.
    std::vector<std::pair<delenie::form::TFontDef, TFont>> fonts_;
    TDrawnFaces faces_; // kept across DPI changes: the installed faces stay
    std::vector<std::size_t> accessibleItems_; // the labels and buttons among them, in reading order
    std::wstring announcement_; // what a screen reader was last asked to say
    COLORREF verdictColour_ = 0;
    std::unique_ptr<TButtonLook> buttonLook_;
    TFinishedLooks finishedLooks_; // of the buttons the mouse has changed, at dpi_
    TButtonPress press_;
    std::unique_ptr<IAccessibilityBridge> accessibility_;
    bool shown_ = false; // Show has handed the first exercise to the flow
    int handling_ = 0; // messages being handled, one inside another
    std::vector<RECT> changed_; // boxes to paint once they are all handled
    TKeptCanvas changeCanvas_; // to paint them on, with the fonts of dpi_
    std::vector<std::size_t> changedButtons_; // buttons to repaint then
};
