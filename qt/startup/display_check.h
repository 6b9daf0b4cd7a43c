#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether one of the displays Qt would try (the platforms, in Qt's order)
// can be opened. Qt answers a
// display it cannot open with abort() and a core dump; asking first lets
// the program end with one line and an exit code.
//
// An X display that opens is held open until Release(): an X server resets
// when its last client leaves, and the start-up may start Qt again to fit
// the window's scale (a kiosk session's server has no other client).
class TDisplayCheck {
public:
    explicit TDisplayCheck(const std::vector<std::string_view>& platforms);
    ~TDisplayCheck() { Release(); }
    TDisplayCheck(const TDisplayCheck&) = delete;
    TDisplayCheck& operator=(const TDisplayCheck&) = delete;

    // Why none opens, or nothing when one does.
    const std::optional<std::string>& Problem() const { return problem_; }
    void Release();

private:
    std::optional<std::string> problem_;
    void* heldX11_ = nullptr; // the xcb connection
};
