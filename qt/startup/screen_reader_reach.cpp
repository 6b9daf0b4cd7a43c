#include "screen_reader_reach.h"

#include <cstdlib>

void KeepInReachOfLateScreenReader()
{
    // Qt's own switch, read when it finds the bus; a value set by the
    // user stays.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}
