#pragma once

// What the window tells a screen reader about the controls it paints itself,
// and the two places where the screen-reader support plugs in. The window
// knows nothing of MSAA or UI Automation; the support in accessibility/
// knows nothing of the window's painting.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// One control as a screen reader sees it.
struct TAccessibleItem {
    enum class TRole { StaticText, PushButton };

    std::wstring name; // a label's current text, a button's caption or its own accessible name
    std::wstring description; // what a label holds ("делимое", "ответ", ...); empty for most
    TRole role = TRole::StaticText;
    RECT clientRect{}; // where it stands, in the window's client pixels
    // Read out whenever it is announced, wherever the reader is: the item
    // that carries what the window has to say after a click.
    bool live = false;
    // Its place in painting order: where items overlap, the higher one shows.
    std::size_t layer = 0;
};

// The window's controls that a screen reader can read or press: the labels
// and the buttons, in reading order, and the item that carries the
// announcements. The list never changes while the window lives; the names
// and places do.
class IAccessibleSource {
public:
    virtual ~IAccessibleSource() = default;
    virtual HWND Window() const = 0;
    // The window's name for a screen reader, which may differ from its title.
    virtual std::wstring Name() const = 0;
    virtual std::size_t ItemCount() const = 0;
    virtual TAccessibleItem Item(std::size_t i) const = 0;
    // Clicks a button as the mouse would; an item that is no button ignores it.
    virtual void Press(std::size_t i) = 0;
};

// The screen-reader support the window hands its messages to.
class IAccessibilityBridge {
public:
    virtual ~IAccessibilityBridge() = default;
    // The answer to WM_GETOBJECT, or nothing to leave it to DefWindowProc.
    virtual std::optional<LRESULT> AnswerGetObject(WPARAM flags, LPARAM objectId) = 0;
    // An item's name has changed (a label shows a new text). A live item is
    // read out again even when its name is the same as before: a repeated
    // verdict is news too.
    virtual void NameChanged(std::size_t item) = 0;
    // The window is going away; the source must not be used after this.
    virtual void Disconnect() = 0;
};

// Made when a screen reader first asks the window (its first WM_GETOBJECT),
// kept until the window is destroyed. Returns nothing where the program has
// no screen-reader support built in.
std::unique_ptr<IAccessibilityBridge> MakeAccessibilityBridge(IAccessibleSource& source);
