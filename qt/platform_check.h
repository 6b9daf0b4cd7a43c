#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a Qt platform shows the window on the desktop: X11, Wayland (with
// or without EGL), Windows and macOS do; offscreen, minimal, vnc, eglfs, linuxfb and the rest
// draw nowhere a pupil can see, or serve the window to the network.
bool IsWindowPlatform(std::string_view name);

// Why the platforms QT_QPA_PLATFORM names cannot be used, or nothing when it
// names none (Qt's own default) or only window platforms.
std::optional<std::string> PlatformRefusal(const char* qpaPlatform);
