#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a Qt platform shows the window on the desktop: X11, Wayland (with
// or without EGL), Windows and macOS do; offscreen, minimal, vnc, eglfs, linuxfb and the rest
// draw nowhere a pupil can see, or serve the window to the network.
bool IsWindowPlatform(std::string_view name);

// The platform names of a list such as QT_QPA_PLATFORM's "wayland;xcb:nogl",
// in the order Qt tries them, each without the options after its colon.
std::vector<std::string_view> PlatformNames(std::string_view list);

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM names, or
// Wayland first in a Wayland session and then X11.
std::vector<std::string_view> PlatformsToTry();

// Why the platforms QT_QPA_PLATFORM names cannot be used, or nothing when it
// names none (Qt's own default) or only window platforms.
std::optional<std::string> PlatformRefusal(const char* qpaPlatform);
