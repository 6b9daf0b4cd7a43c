#include "platform_check.h"

#include "printable_text.h"

#include <array>
#include <algorithm>

bool IsWindowPlatform(std::string_view name)
{
    // wayland-egl is Qt's Wayland client with EGL buffers, the same window.
    constexpr std::array<std::string_view, 5> windowPlatforms{"xcb", "wayland", "wayland-egl", "windows", "cocoa"};
    return std::find(windowPlatforms.begin(), windowPlatforms.end(), name) != windowPlatforms.end();
}

std::optional<std::string> PlatformRefusal(const char* qpaPlatform)
{
    if (qpaPlatform == nullptr)
        return std::nullopt;
    // A list such as "wayland;xcb" is tried in order, and each entry may
    // carry options after a colon ("xcb:nogl"); Qt would fall back to every
    // entry, so each must show a window.
    std::string_view rest(qpaPlatform);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty() && !IsWindowPlatform(name))
            return "the platform \"" + PrintableText(name) + "\" shows no window; use xcb or wayland";
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return std::nullopt;
}
