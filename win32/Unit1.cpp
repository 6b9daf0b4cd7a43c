#include "Unit1.h"

#include "application_title.h"
#include "resource_ids.h"
#include "screen_dpi.h"
#include "screen_fit.h"
#include "wide_text.h"

#include <windowsx.h>

namespace form = delenie::form;

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr wchar_t kEscape = 27;
// Posted when a screen reader first asks for the shown window: it is told
// the exercise once the question has been answered.
constexpr UINT kScreenReaderArrived = WM_APP + 1;

int Width(const RECT& r)
{
    return r.right - r.left;
}

HICON ProgramIcon(HINSTANCE instance, int metricX, int metricY)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_SHARED));
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kWindowClass, &windowClass))
        return;
    windowClass.cbSize = sizeof(windowClass);
    // A double click arrives as a second press: it counts as two clicks.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = ProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
}

} // namespace

TForm1::TForm1(HINSTANCE instance, delenie::TDrawSource& draws) : board_(draws)
{
    RegisterWindowClass(instance, &TForm1::WindowProcedure);
    const UINT dpi = FittingDpi({form::kScreenLeft, form::kScreenTop}, SystemDpi());
    // No caption and no frame: the window is its client area. The place is
    // in screen pixels whatever the scale.
    CreateWindowExW(0, kWindowClass, ApplicationTitle().c_str(), WS_POPUP | WS_MINIMIZEBOX, form::kScreenLeft,
                    form::kScreenTop, Scaled(form::kWindowWidth, dpi), Scaled(form::kWindowHeight, dpi), nullptr,
                    nullptr, instance, this);
}

TForm1::~TForm1()
{
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void TForm1::Show(int showCommand)
{
    if (window_ == nullptr)
        return;
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // Esc must work at once, without a click into the window first.
    SetForegroundWindow(window_);
    SetFocus(window_);
    // Heard now by a screen reader that has already asked for the window;
    // one that asks later is told when it does (WM_GETOBJECT).
    flow_.WindowShown();
    shown_ = true;
}

LRESULT CALLBACK TForm1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->painting_.reset();
        form->screenReader_.SetWindow(nullptr);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        monitorDpi_ = WindowDpi(window_);
        CreateControls();
        FormCreate();
        return 0;
    case WM_DESTROY:
        screenReader_.Disconnect();
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_PAINT:
        painting_->PaintUpdateRegion();
        return 0;
    case WM_CHAR:
        FormKeyPress(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: { // a double click's second press is one more press
        const auto change = press_.Down(ButtonAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        // Held, the button keeps the mouse until it is let go.
        if (press_.Held())
            SetCapture(window_);
        Apply(change);
        return 0;
    }
    case WM_MOUSEMOVE:
        Apply(press_.Move(ButtonAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})));
        return 0;
    case WM_LBUTTONUP: {
        const bool held = press_.Held();
        const auto change = press_.Up(ButtonAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        if (held)
            ReleaseCapture();
        Apply(change);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window_)
            Apply(press_.Cancel());
        return 0;
    case WM_MOUSELEAVE:
        Apply(press_.Leave());
        return 0;
    case WM_DPICHANGED: {
        // The system's place, but the form's own size at the DPI it fits
        // at there, which the card, the region and the controls are worked
        // out for.
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        monitorDpi_ = HIWORD(wParam);
        FitToScreen(POINT{suggested.left, suggested.top});
        return 0;
    }
    case WM_MOVE:
        // Moved to another monitor of the same DPI, the window may fit at
        // more or less of it.
        if (!controls_.empty())
            FitToScreen(std::nullopt);
        return 0;
    case WM_DISPLAYCHANGE:
        FitToScreen(std::nullopt);
        break;
    case WM_SETTINGCHANGE:
        // The taskbar moved, grew or shrank.
        if (wParam == SPI_SETWORKAREA)
            FitToScreen(std::nullopt);
        break;
    case WM_THEMECHANGED:
        painting_->ThemeChanged();
        return 0;
    case WM_SYSCOLORCHANGE:
        painting_->ColoursChanged();
        return 0;
    case WM_GETOBJECT: {
        // A screen reader that first asks once the window is shown has
        // missed its start: it is told the exercise once this is answered.
        const bool listening = screenReader_.Listening();
        const auto answer = screenReader_.AnswerGetObject(wParam, lParam);
        if (!listening && screenReader_.Listening() && shown_)
            PostMessageW(window_, kScreenReaderArrived, 0, 0);
        if (answer)
            return *answer;
        break;
    }
    case kScreenReaderArrived:
        flow_.ScreenReaderArrived();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The controls in painting order: each later one lies over the earlier ones.
void TForm1::CreateControls()
{
    controls_.reserve(form::kControls.size());
    for (const form::TControlDef& def : form::kControls)
        controls_.push_back({&def, {}, nullptr, {}, Widen(def.caption)});
    screenReader_.SetWindow(window_);
    painting_ = std::make_unique<TFormPainting>(window_, controls_, scale_, press_);
    ApplyDpi(FittingDpi({form::kScreenLeft, form::kScreenTop}, monitorDpi_));
}

void TForm1::ApplyDpi(UINT dpi)
{
    scale_.Apply(dpi, controls_);
    flow_.LayOutExerciseLine();
}

void TForm1::FitToScreen(std::optional<POINT> place)
{
    if (window_ == nullptr)
        return;
    RECT now{};
    GetWindowRect(window_, &now);
    const POINT corner = place.value_or(POINT{now.left, now.top});
    const UINT dpi = FittingDpi(corner, monitorDpi_);
    if (dpi == scale_.Dpi() && !place)
        return;
    if (dpi != scale_.Dpi())
        ApplyDpi(dpi);
    const UINT moveOrNot = place ? 0 : SWP_NOMOVE;
    SetWindowPos(window_, nullptr, corner.x, corner.y, scale_.ClientWidth(), scale_.ClientHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE | moveOrNot);
    // The region follows the new size.
    scale_.SetRegion(window_);
    InvalidateRect(window_, nullptr, FALSE);
}

void TForm1::FormCreate()
{
    // The window has no border already; it is created as a bare popup.
    scale_.SetRegion(window_);
    delenie::ProgramRandomSource().SeedRandom();
    flow_.ClearDesignedTexts();
    // At its place in screen pixels, at the size of the DPI it is drawn at,
    // which may differ from the system's it was made at.
    SetWindowPos(window_, nullptr, form::kScreenLeft, form::kScreenTop, scale_.ClientWidth(), scale_.ClientHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Every paint is double-buffered (see WM_PAINT).
    flow_.StartFirstExercise();
}

void TForm1::FormKeyPress(wchar_t key)
{
    // Only Esc does anything; the keyboard enters no answer.
    if (key == kEscape)
        SendMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::ShowText(std::size_t control, std::string_view text)
{
    SetLabelText(control, Widen(text));
}

void TForm1::ShowTextColour(std::size_t control, delenie::TRgb rgb)
{
    if (painting_ && painting_->SetVerdictColour(ToColorRef(rgb)))
        Invalidate(controls_.at(control).box);
}

int TForm1::LeftOf(std::size_t control) const
{
    return controls_.at(control).box.left;
}

int TForm1::WidthOf(std::size_t control) const
{
    return Width(controls_.at(control).box);
}

void TForm1::MoveLeft(std::size_t control, int left)
{
    RECT& box = controls_.at(control).box;
    if (box.left == left)
        return;
    Invalidate(box);
    OffsetRect(&box, left - box.left, 0);
    Invalidate(box);
}

void TForm1::CloseWindow()
{
    // Closing asks nothing: the window goes and the message loop ends.
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::SetLabelText(std::size_t index, std::wstring text)
{
    TFormControl& label = controls_.at(index);
    if (label.text == text)
        return;
    const RECT before = label.box;
    label.text = std::move(text);
    if (label.def->autoSize)
        TFormScale::FitLabel(label);
    Invalidate(before);
    Invalidate(label.box);
    screenReader_.TextChanged(index);
}

void TForm1::Invalidate(const RECT& box)
{
    if (painting_)
        painting_->Invalidate(box);
}

// The topmost button under a point of the client area.
std::optional<std::size_t> TForm1::ButtonAt(POINT point) const
{
    for (std::size_t i = controls_.size(); i-- > 0;)
        if (controls_[i].def->kind == form::TControlKind::SpeedButton && PtInRect(&controls_[i].box, point))
            return i;
    return std::nullopt;
}

void TForm1::Apply(const TButtonPress::TChange& change)
{
    bool repainted = false;
    // A button named twice (the hot one pressed, or let go of) is
    // repainted once.
    for (const auto& button : change.repaint) {
        if (button && painting_) {
            painting_->InvalidateButton(*button);
            repainted = true;
        }
    }
    if (repainted)
        TrackLeave();
    if (change.fired)
        flow_.Click(*change.fired);
}

// Tell us when the mouse leaves the window, to cool a hot button down. Asked
// again only once the last request has been answered: each request looks up
// the window under the pointer and sets a timer anew.
void TForm1::TrackLeave() const
{
    TRACKMOUSEEVENT tracking{sizeof(tracking), TME_QUERY, nullptr, 0};
    if (TrackMouseEvent(&tracking) && (tracking.dwFlags & TME_LEAVE) != 0 && tracking.hwndTrack == window_)
        return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    TrackMouseEvent(&track);
}

void TForm1::Announce(std::string_view speech)
{
    screenReader_.Announce(speech);
}

void TForm1::ShowSpokenLine(std::string_view spoken)
{
    screenReader_.ShowSpokenLine(spoken);
}
