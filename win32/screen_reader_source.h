#pragma once

#include "accessible_source.h"
#include "form_controls.h"

#include "delenie/form_flow.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window's controls as a screen reader meets them: the labels and the
// buttons in the form's reading order, then the item that carries what the
// click flow has to say. The exercise line is one item, read as one phrase
// where the line begins: its four labels, each read by itself, would be
// heard in pieces. The screen-reader support starts when a screen reader
// first asks the window; until then nobody listens.
class TScreenReaderSource final : public IAccessibleSource {
public:
    // The controls and the flow their buttons click must outlive the source.
    TScreenReaderSource(const TFormControls& controls, delenie::form::TFormFlow& flow);

    void SetWindow(HWND window) { window_ = window; }

    HWND Window() const override { return window_; }
    std::wstring Name() const override;
    std::size_t ItemCount() const override { return items_.size() + 1; }
    TAccessibleItem Item(std::size_t i) const override;
    void Press(std::size_t i) override;

    // The controls one by one, the exercise line's labels each by itself,
    // then the announcement: what the window shows, for its tests.
    std::size_t ControlCount() const { return controlsInOrder_.size() + 1; }
    TAccessibleItem Control(std::size_t i) const;

    // WM_GETOBJECT: the support starts on the first one. The answer, or
    // nothing to leave it to DefWindowProc.
    std::optional<LRESULT> AnswerGetObject(WPARAM flags, LPARAM objectId);
    // A screen reader has asked, and the support is listening.
    bool Listening() const { return bridge_ != nullptr; }
    // The flow's speech, and a control's new text, told to a listening reader.
    void Announce(std::string_view speech);
    void TextChanged(std::size_t control);
    // The exercise line in words, after the texts are shown.
    void ShowSpokenLine(std::string_view spoken);
    // The window is going away.
    void Disconnect();

private:
    const TFormControls& controls_;
    delenie::form::TFormFlow& flow_;
    HWND window_ = nullptr;
    TAccessibleItem ExerciseLine() const;
    TAccessibleItem Announcement() const;
    // A label or button by its index in the form.
    TAccessibleItem ControlItem(std::size_t index) const;

    static constexpr std::size_t kLine = static_cast<std::size_t>(-1);
    std::vector<std::size_t> controlsInOrder_; // the labels and buttons, in reading order
    std::vector<std::size_t> items_; // the same, the exercise line's labels as one kLine
    std::size_t lineItem_ = 0; // where kLine stands in items_
    std::wstring spokenLine_; // the exercise line in words
    std::wstring announcement_; // what a screen reader was last asked to say
    std::unique_ptr<IAccessibilityBridge> bridge_;
};
