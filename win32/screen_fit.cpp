#include "screen_fit.h"

#include "delenie/form_definition.h"
#include "delenie/scale_fit.h"

namespace form = delenie::form;

UINT FittingDpi(POINT place, UINT monitorDpi)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitorDpi;
    const form::TScaleRoom room{
        .windowLeft = place.x,
        .windowTop = place.y,
        .windowWidth = form::kWindowWidth,
        .windowHeight = form::kWindowHeight,
        .availableRight = monitor.rcWork.right,
        .availableBottom = monitor.rcWork.bottom,
    };
    return static_cast<UINT>(form::LargestFittingDpi(static_cast<int>(monitorDpi), room));
}
