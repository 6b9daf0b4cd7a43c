#include "window_alpha.h"

#include <QGuiApplication>
#include <QWidget>

#if DELENIE_HAVE_XCB
#include <cstdlib>
#include <memory>
#include <string>

#include <xcb/xcb.h>
#endif

namespace {

#if DELENIE_HAVE_XCB
bool CompositingManagerRuns(xcb_connection_t* connection, int screen)
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const auto atomCookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    // Only-if-exists: no atom means no client ever named the selection.
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
#endif

} // namespace

bool CompositorDrawsWindows()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
#if DELENIE_HAVE_XCB
    if (platform == QLatin1String("xcb")) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr)
            return false;
        // The screen DISPLAY names, as Qt opened it.
        char* host = nullptr;
        int display = 0;
        int screen = 0;
        if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
            screen = 0;
        std::free(host);
        return CompositingManagerRuns(x11->connection(), screen);
    }
#endif
    return false;
}

void LetCornersShowThrough(QWidget& window)
{
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAutoFillBackground(false);
}
