#include "platform_check.h"

#include "printable_text.h"

#include <array>
#include <algorithm>
#include <cstdlib>

bool IsWindowPlatform(std::string_view name)
{
    // wayland-egl is Qt's Wayland client with EGL buffers, the same window.
    // The Qt window is built for Linux only: the Windows window is its own.
    constexpr std::array<std::string_view, 3> windowPlatforms{"xcb", "wayland", "wayland-egl"};
    return std::find(windowPlatforms.begin(), windowPlatforms.end(), name) != windowPlatforms.end();
}

std::vector<std::string_view> PlatformNames(std::string_view list)
{
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        const std::string_view entry = list.substr(0, end);
        names.push_back(entry.substr(0, entry.find(':')));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return names;
}

std::vector<std::string_view> PlatformsToTry()
{
    const char* listed = std::getenv("QT_QPA_PLATFORM");
    if (listed != nullptr && *listed != '\0')
        return PlatformNames(listed);
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    std::vector<std::string_view> names;
    if ((wayland != nullptr && *wayland != '\0') || (session != nullptr && std::string_view(session) == "wayland"))
        names.push_back("wayland");
    names.push_back("xcb");
    return names;
}

std::optional<std::string> PlatformRefusal(const char* qpaPlatform)
{
    if (qpaPlatform == nullptr)
        return std::nullopt;
    // Qt would fall back to every entry of the list, so each must show a
    // window.
    for (const std::string_view name : PlatformNames(qpaPlatform))
        if (!name.empty() && !IsWindowPlatform(name))
            return "the platform \"" + PrintableText(name) + "\" shows no window; use xcb or wayland";
    return std::nullopt;
}
