/*
 * Wraps a manual-reset Windows event that starts unsignalled; nothing here resets it, so one
 * Notify releases present waiters and lets later ones straight through.
 */
#include "windows_notification.h"

#include <windows.h>

#include <cstdlib>

namespace testing::internal {

Notification::Notification()
    : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    // GoogleTest's own threads cannot start without it.
    if (event_ == nullptr)
        std::abort();
}

Notification::~Notification()
{
    CloseHandle(event_);
}

void Notification::Notify()
{
    SetEvent(event_);
}

void Notification::WaitForNotification()
{
    WaitForSingleObject(event_, INFINITE);
}

} // namespace testing::internal
