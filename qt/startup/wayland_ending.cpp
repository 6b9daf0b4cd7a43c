#include "wayland_ending.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void EndBeforeWaylandTeardown()
{
    // "wayland", or "wayland-egl" and its kin.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
