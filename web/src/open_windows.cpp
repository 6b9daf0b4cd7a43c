#include "open_windows.h"

#include <limits>

int TOpenWindows::Open()
{
    if (lastHandle_ == std::numeric_limits<int>::max())
        return 0;
    const int handle = ++lastHandle_;
    windows_[handle].window = std::make_unique<TWebWindow>();
    return handle;
}

TDelenieResult TOpenWindows::Close(int handle)
{
    const auto found = windows_.find(handle);
    if (found == windows_.end() || found->second.closed)
        return DELENIE_NO_WINDOW;
    if (found->second.running)
        found->second.closed = true;
    else
        windows_.erase(found);
    return DELENIE_DONE;
}

TOpenWindows& OpenWindows()
{
    static TOpenWindows windows;
    return windows;
}
