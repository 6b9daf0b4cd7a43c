#include "display_check.h"

#include "printable_text.h"

#include <cstdlib>
#include <string_view>

#if defined(__unix__) && !defined(__APPLE__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#if DELENIE_HAVE_XCB
#include <xcb/xcb.h>
#endif
#define DELENIE_CHECK_DISPLAY 1
#endif

namespace {

#if DELENIE_CHECK_DISPLAY

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

std::optional<std::string> X11Problem(void*& held)
{
    const std::string_view display = Environment("DISPLAY");
    if (display.empty())
        return "cannot open the display: DISPLAY is not set";
#if DELENIE_HAVE_XCB
    const std::string name(display);
    // Asking for the screen number makes libxcb check that the server has
    // the screen the name asks for (":0.1" is screen 1), which Qt needs
    // and answers with abort() where it is missing.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        xcb_disconnect(connection);
        const std::string problem = "cannot open the display \"" + PrintableText(name) + "\"";
        if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
            return problem + ": its server has no screen " + std::to_string(screen);
        return problem;
    }
    held = connection;
#else
    static_cast<void>(held);
#endif
    return std::nullopt;
}

// Where libwayland-client looks for the compositor's socket.
std::optional<std::string> WaylandProblem()
{
    if (!Environment("WAYLAND_SOCKET").empty())
        return std::nullopt; // a connection handed down by the compositor
    std::string name(Environment("WAYLAND_DISPLAY"));
    if (name.empty())
        name = "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        const std::string_view runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "cannot open the Wayland display \"" + PrintableText(name) + "\": XDG_RUNTIME_DIR is not set";
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return "cannot open the Wayland display \"" + PrintableText(name) + "\"";
    path.copy(address.sun_path, path.size());
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        socketFd >= 0 && connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socketFd >= 0)
        close(socketFd);
    if (!connected)
        return "cannot open the Wayland display \"" + PrintableText(name) + "\"";
    return std::nullopt;
}

#endif

} // namespace

TDisplayCheck::TDisplayCheck([[maybe_unused]] const std::vector<std::string_view>& platforms)
{
#if DELENIE_CHECK_DISPLAY
    for (const std::string_view platform : platforms) {
        std::optional<std::string> problem;
        if (platform == "xcb")
            problem = X11Problem(heldX11_);
        else if (platform == "wayland" || platform == "wayland-egl")
            problem = WaylandProblem();
        else
            problem = "the platform \"" + std::string(platform) + "\" is not on this system";
        if (!problem) {
            problem_.reset();
            return;
        }
        if (!problem_)
            problem_ = std::move(problem);
    }
#endif
}

void TDisplayCheck::Release()
{
#if DELENIE_CHECK_DISPLAY && DELENIE_HAVE_XCB
    if (heldX11_ != nullptr)
        xcb_disconnect(static_cast<xcb_connection_t*>(heldX11_));
#endif
    heldX11_ = nullptr;
}
