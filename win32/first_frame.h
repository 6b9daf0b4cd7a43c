#pragma once

#include "gdi_object.h"

#include <windows.h>

#include <cfenv>
#include <functional>

// The window's first frame, painted off screen on a thread of its own while
// the system shows the window. Under Wine ShowWindow takes 11 to 16 ms (the
// X window mapped, the activation), most of it waiting on the X server and
// the wineserver: the paint, 8 to 13 ms, fits into that wait.
//
// The thread reads the window's state: from Start until Finish or Drop has
// returned, the window changes none of it and paints nothing.
class TFirstFrame {
public:
    using TPaint = std::function<void(HDC, const RECT&)>;

    TFirstFrame() = default;
    ~TFirstFrame();
    TFirstFrame(const TFirstFrame&) = delete;
    TFirstFrame& operator=(const TFirstFrame&) = delete;

    // Starts painting a client area of the given size; false where no
    // thread could be started (then nothing is painted).
    bool Start(int width, int height, TPaint paint);
    // Answers WM_PAINT with the frame, once painted, and drops it: false
    // where there is none for the window as it is, to paint it itself.
    bool PaintWindow(HWND window);
    // Waits for the thread and drops the frame: from here on the state it
    // was painted from may change.
    void Drop();

private:
    static DWORD WINAPI Run(void* frame);
    void Finish();

    TPaint paint_;
    std::fenv_t floatingPoint_{}; // the window's thread's, for the same pixels
    int width_ = 0;
    int height_ = 0;
    HANDLE thread_ = nullptr;
    // Made and painted by the thread; read once it has ended.
    TMemoryDc dc_;
    TBitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    bool painted_ = false;
};
