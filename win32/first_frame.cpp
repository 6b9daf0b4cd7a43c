#include "first_frame.h"

#include <utility>

TFirstFrame::~TFirstFrame()
{
    Drop();
}

bool TFirstFrame::Start(int width, int height, TPaint paint)
{
    Drop();
    if (width <= 0 || height <= 0)
        return false;
    width_ = width;
    height_ = height;
    paint_ = std::move(paint);
    std::fegetenv(&floatingPoint_);
    thread_ = CreateThread(nullptr, 0, &TFirstFrame::Run, this, 0, nullptr);
    if (thread_ == nullptr)
        paint_ = nullptr;
    return thread_ != nullptr;
}

DWORD WINAPI TFirstFrame::Run(void* frame)
{
    auto& self = *static_cast<TFirstFrame*>(frame);
    // A new thread starts with the system's floating-point settings; the
    // 32-bit C run-time sets the x87 to its full precision at start, and the
    // card's pixels depend on it.
    std::fesetenv(&self.floatingPoint_);
    // The memory of a fresh bitmap is first touched here too, off the
    // window's thread.
    self.dc_.reset(CreateCompatibleDC(nullptr));
    if (self.dc_)
        self.bitmap_ = MakeDibSection(self.dc_.get(), self.width_, self.height_);
    if (!self.bitmap_)
        return 0;
    self.previous_ = SelectObject(self.dc_.get(), self.bitmap_.get());
    self.paint_(self.dc_.get(), RECT{0, 0, self.width_, self.height_});
    self.painted_ = true;
    return 0;
}

void TFirstFrame::Finish()
{
    if (thread_ == nullptr)
        return;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    paint_ = nullptr;
}

bool TFirstFrame::PaintWindow(HWND window)
{
    if (thread_ == nullptr && !painted_)
        return false;
    Finish();
    RECT client{};
    GetClientRect(window, &client);
    // Resized meanwhile, the window is painted anew.
    const bool fits = client.right == width_ && client.bottom == height_;
    if (!painted_ || !fits) {
        Drop();
        return false;
    }
    PAINTSTRUCT ps;
    const HDC screen = BeginPaint(window, &ps);
    const RECT& box = ps.rcPaint;
    BitBlt(screen, box.left, box.top, box.right - box.left, box.bottom - box.top, dc_.get(), box.left, box.top,
           SRCCOPY);
    // Under Wine the pixels go to the X server when the thread waits for
    // messages; a wait of no time for none sends them now, dispatching
    // nothing (and returns at once on Windows).
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, 0, 0);
    EndPaint(window, &ps);
    Drop();
    return true;
}

void TFirstFrame::Drop()
{
    Finish();
    if (dc_ && previous_ != nullptr)
        SelectObject(dc_.get(), previous_);
    previous_ = nullptr;
    dc_.reset();
    bitmap_.reset();
    painted_ = false;
}
