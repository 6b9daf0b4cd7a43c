// The floor a click of the Windows program is measured against: a borderless
// Win32 window of the same size and place whose one label, a static control
// in the answer's face and size, shows or clears a digit at each click
// anywhere else in the window, as a digit key and «BSpase» change the
// answer. Esc ends it.
#include <windows.h>

namespace {

constexpr int kLabelId = 1;

LRESULT CALLBACK BareWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 190, 125, 60, 45,
                                           window, reinterpret_cast<HMENU>(kLabelId), nullptr, nullptr);
        const HFONT font = CreateFontW(-37, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Times New Roman");
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_LBUTTONUP: {
        const HWND label = GetDlgItem(window, kLabelId);
        SetWindowTextW(label, GetWindowTextLengthW(label) == 0 ? L"5" : L"");
        return 0;
    }
    case WM_CHAR:
        if (wParam == 27)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        DeleteObject(reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = BareWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow, as the program has
    windowClass.lpszClassName = L"Bare";
    RegisterClassExW(&windowClass);
    const HWND window = CreateWindowExW(0, L"Bare", L"Bare", WS_POPUP, 120, 40, 393, 612, nullptr, nullptr, instance,
                                        nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
