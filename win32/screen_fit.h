#pragma once

#include <windows.h>

// The DPI the window is drawn at when its top-left corner stands at a place
// on a monitor of that DPI: the monitor's own, or less where the window
// would not fit the monitor's work area (the screen without the taskbar)
// at it. Never less than 96 but on a monitor of less.
UINT FittingDpi(POINT place, UINT monitorDpi);
