#pragma once

#include <thread>

// Loads fontconfig's configuration and font caches on a thread of its own,
// kept off the CPU the main thread is on, while Qt connects to the display
// and loads its plugins; Qt would otherwise do it on the first text it
// measures, with the window still waiting. Join() before the first font is
// used. Where the build has no fontconfig, or the process may use only one
// CPU, this does nothing.
class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp() { Join(); }
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};
