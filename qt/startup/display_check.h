#pragma once

#include <optional>
#include <string>

// Whether one of the displays Qt would try can be opened. Qt answers a
// display it cannot open with abort() and a core dump; asking first lets
// the program end with one line and an exit code.
//
// An X display that opens is held open until Release(): an X server resets
// when its last client leaves, and the start-up may start Qt again to fit
// the window's scale (a kiosk session's server has no other client).
class TDisplayCheck {
public:
    TDisplayCheck();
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
