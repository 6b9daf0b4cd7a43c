// The window's first frame painted on a thread of its own while the window
// is shown: what the window shows is what the paint drew, drawn off the
// window's thread with its floating-point settings, and dropping the frame
// waits for the thread.

#include "first_frame.h"
#include "gdi_object.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cfenv>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;

// Stripes of colour and a line of text: what a pixel holds depends on where
// it is, so a frame copied to the wrong place or half painted differs.
void PaintPattern(HDC dc, const RECT& whole)
{
    for (int x = whole.left; x < whole.right; x += 10) {
        const RECT stripe{x, whole.top, x + 10, whole.bottom};
        const TBrush brush(CreateSolidBrush(RGB(x * 2, 255 - x, (x * 7) % 256)));
        FillRect(dc, &stripe, brush.get());
    }
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 5, 30, L"37,71 : 3 =", 11);
}

std::vector<std::uint32_t> Pixels(HDC from)
{
    const TMemoryDc memory(CreateCompatibleDC(from));
    const TBitmap bitmap = MakeDibSection(from, kWidth, kHeight);
    {
        const TSelection select(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, kWidth, kHeight, from, 0, 0, SRCCOPY);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    BITMAPINFO info = TopDownRgb32(kWidth, kHeight);
    GetDIBits(memory.get(), bitmap.get(), 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

// A bare popup whose WM_PAINT is answered with the frame; one it does not
// answer is counted.
struct TWindow {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_PAINT && self != nullptr) {
            if (self->frame.PaintWindow(window))
                return 0;
            ++self->paintedItself;
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    TWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TWindow::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"FirstFrameTest";
        RegisterClassW(&windowClass);
        handle = CreateWindowExW(0, L"FirstFrameTest", L"", WS_POPUP, 50, 50, kWidth, kHeight, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TWindow() { DestroyWindow(handle); }
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TFirstFrame frame;
    HWND handle = nullptr;
    int paintedItself = 0;
};

TEST(FirstFrame, ShowsWhatThePaintDrewOffTheWindowsThread)
{
    TWindow window;
    ASSERT_NE(window.handle, nullptr);
    std::atomic<DWORD> paintedOn{0};
    std::atomic<int> rounding{-1};
    // Not the system's default, so that a thread that did not take the
    // window's thread's settings shows.
    const int defaultRounding = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    const bool started = window.frame.Start(kWidth, kHeight, [&](HDC dc, const RECT& whole) {
        paintedOn = GetCurrentThreadId();
        rounding = std::fegetround();
        PaintPattern(dc, whole);
    });
    std::fesetround(defaultRounding);
    ASSERT_TRUE(started);
    ShowWindow(window.handle, SW_SHOWNOACTIVATE);
    UpdateWindow(window.handle);
    EXPECT_EQ(window.paintedItself, 0);
    EXPECT_NE(paintedOn.load(), 0u);
    EXPECT_NE(paintedOn.load(), GetCurrentThreadId());
    EXPECT_EQ(rounding.load(), FE_DOWNWARD);

    // The same paint straight into a bitmap of the window's size.
    const TScreenDc screen;
    const TMemoryDc expected(CreateCompatibleDC(screen.get()));
    const TBitmap bitmap = MakeDibSection(screen.get(), kWidth, kHeight);
    const TSelection select(expected.get(), bitmap.get());
    PaintPattern(expected.get(), RECT{0, 0, kWidth, kHeight});

    const HDC shown = GetDC(window.handle);
    const std::vector<std::uint32_t> onScreen = Pixels(shown);
    ReleaseDC(window.handle, shown);
    EXPECT_TRUE(onScreen == Pixels(expected.get()));

    // Used once: the next WM_PAINT is the window's own.
    InvalidateRect(window.handle, nullptr, FALSE);
    UpdateWindow(window.handle);
    EXPECT_EQ(window.paintedItself, 1);
}

TEST(FirstFrame, DroppedOnlyOnceThePaintHasEnded)
{
    TWindow window;
    std::atomic<bool> ended{false};
    ASSERT_TRUE(window.frame.Start(kWidth, kHeight, [&ended](HDC dc, const RECT& whole) {
        // Long enough for a drop that did not wait to come first.
        Sleep(200);
        PaintPattern(dc, whole);
        ended = true;
    }));
    window.frame.Drop();
    EXPECT_TRUE(ended.load());
    // Dropped, the frame is not shown: the window paints itself.
    ShowWindow(window.handle, SW_SHOWNOACTIVATE);
    UpdateWindow(window.handle);
    EXPECT_EQ(window.paintedItself, 1);
}

} // namespace
