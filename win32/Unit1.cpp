#include "Unit1.h"

#include "application_title.h"
#include "card_picture.h"
#include "control_painting.h"
#include "label_fit.h"
#include "rectangles.h"
#include "resource_ids.h"
#include "screen_dpi.h"
#include "screen_fit.h"
#include "update_painting.h"
#include "wide_text.h"
#include "window_fonts.h"

#include <windowsx.h>

#include <algorithm>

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

// A show command that shows the window as it stands and activates it.
bool ShowsActiveAsItStands(int showCommand)
{
    return showCommand == SW_SHOWNORMAL || showCommand == SW_SHOW || showCommand == SW_SHOWDEFAULT;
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
    // A DC of the window's own: a click paints through GetDC three times,
    // and a DC from the system's cache is set back to its defaults each
    // time, under Wine a font selection that reads the X resources again.
    windowClass.style = CS_DBLCLKS | CS_OWNDC;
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
    // Shown, painted, and only then activated: under Wine activating a
    // window just put on the screen takes about 10 ms (ShowWindow that
    // activates takes 14 to 16 ms, without activation about 4), and the
    // first frame need not wait for it. The window is active a moment after
    // its first frame is on the screen.
    const bool activateLater = ShowsActiveAsItStands(showCommand);
    ShowWindow(window_, activateLater ? SW_SHOWNOACTIVATE : showCommand);
    UpdateWindow(window_);
    if (activateLater)
        ShowWindow(window_, showCommand);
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
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    ++form->handling_;
    const LRESULT result = form->HandleMessage(message, wParam, lParam);
    if (--form->handling_ == 0)
        form->PaintChanged();
    return result;
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        monitorDpi_ = WindowDpi(window_);
        dpi_ = FittingDpi({form::kScreenLeft, form::kScreenTop}, monitorDpi_);
        CreateControls();
        FormCreate();
        return 0;
    case WM_DESTROY:
        if (accessibility_)
            accessibility_->Disconnect();
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_PAINT:
        PaintUpdateRegion(window_, [this](HDC dc, const RECT& dirty) { Paint(dc, dirty); });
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
        if (buttonLook_)
            buttonLook_->ThemeChanged();
        finishedLooks_.Clear();
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_SYSCOLORCHANGE:
        finishedLooks_.Clear();
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETOBJECT:
        // The screen-reader support starts when a screen reader first asks:
        // COM and the accessibility libraries stay off the start-up, and
        // until then nobody listens for changed texts.
        if (!accessibility_) {
            accessibility_ = MakeAccessibilityBridge(*this);
            if (accessibility_ && shown_)
                PostMessageW(window_, kScreenReaderArrived, 0, 0);
        }
        if (accessibility_)
            if (const auto answer = accessibility_->AnswerGetObject(wParam, lParam))
                return *answer;
        break;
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
    // A screen reader meets them as a pupil reads the window, not as it is
    // painted: the background picture and the frame are not among them.
    for (const std::string_view name : form::kReadingOrder)
        accessibleItems_.push_back(form::ControlIndex(name));
    buttonLook_ = std::make_unique<TButtonLook>(window_);
    ApplyDpi(dpi_);
}

void TForm1::ApplyDpi(UINT dpi)
{
    dpi_ = dpi;
    changeCanvas_.Clear();
    // Controls of the same face, size and weight share one font: each font
    // made is, at start-up, a matching in the system's font mapper.
    std::vector<std::pair<form::TFontDef, TFont>> fonts;
    for (TControl& control : controls_) {
        control.box = Scaled(control.def->place, dpi);
        control.font = nullptr;
        control.ownFont.reset();
        if (control.def->kind == form::TControlKind::Label || control.def->kind == form::TControlKind::SpeedButton) {
            const form::TFontDef& wanted = control.def->font;
            auto made = std::find_if(fonts.begin(), fonts.end(),
                                     [&wanted](const auto& font) { return font.first == wanted; });
            if (made == fonts.end())
                made = fonts.insert(fonts.end(), {wanted, WindowFont(wanted, dpi, faces_)});
            control.font = made->second.get();
        }
        if (control.def->autoSize)
            FitLabel(control);
        KeepInsideCard(control);
    }
    // The fonts of the DPI before go only now that no control draws with them.
    fonts_ = std::move(fonts);
    finishedLooks_.Clear();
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
    if (dpi == dpi_ && !place)
        return;
    if (dpi != dpi_)
        ApplyDpi(dpi);
    const UINT moveOrNot = place ? 0 : SWP_NOMOVE;
    SetWindowPos(window_, nullptr, corner.x, corner.y, ClientWidth(), ClientHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE | moveOrNot);
    // The region follows the new size.
    SetRoundedRegion();
    InvalidateRect(window_, nullptr, FALSE);
}

int TForm1::ClientWidth() const
{
    return Scaled(form::kWindowWidth, dpi_);
}

int TForm1::ClientHeight() const
{
    return Scaled(form::kWindowHeight, dpi_);
}

void TForm1::SetRoundedRegion()
{
    const int ellipse = Scaled(form::kCornerEllipse, dpi_);
    // GDI leaves the right and bottom edges out of the rectangle it is
    // given: one pixel more on each keeps the whole window inside.
    const HRGN region = CreateRoundRectRgn(0, 0, ClientWidth() + 1, ClientHeight() + 1, ellipse, ellipse);
    // The system owns the region from here on.
    SetWindowRgn(window_, region, TRUE);
}

void TForm1::FormCreate()
{
    // The window has no border already; it is created as a bare popup.
    SetRoundedRegion();
    delenie::ProgramRandomSource().SeedRandom();
    flow_.ClearDesignedTexts();
    // Made at the size the system's DPI gives, the window may be drawn at
    // another; moving it where it already stands would only cost a round of
    // position messages (a millisecond of the start under Wine).
    RECT now{};
    GetWindowRect(window_, &now);
    const RECT wanted{form::kScreenLeft, form::kScreenTop, form::kScreenLeft + ClientWidth(),
                      form::kScreenTop + ClientHeight()};
    if (!EqualRect(&now, &wanted))
        SetWindowPos(window_, nullptr, wanted.left, wanted.top, ClientWidth(), ClientHeight(),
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
    const COLORREF colour = ToColorRef(rgb);
    if (colour == verdictColour_)
        return;
    verdictColour_ = colour;
    Repaint(controls_.at(control).box);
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
    Repaint(box);
    OffsetRect(&box, left - box.left, 0);
    Repaint(box);
}

void TForm1::CloseWindow()
{
    // Closing asks nothing: the window goes and the message loop ends.
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::SetLabelText(std::size_t index, std::wstring text)
{
    TControl& label = controls_[index];
    if (label.text == text)
        return;
    const RECT before = label.box;
    label.text = std::move(text);
    if (label.def->autoSize)
        FitLabel(label);
    Repaint(before);
    Repaint(label.box);
    AnnounceNameChange(index);
}

// A label of fixed text that would reach into the card's inner outline is
// drawn narrower, ending left of it as at 96 dpi.
void TForm1::KeepInsideCard(TControl& label)
{
    if (!label.def->autoSize || label.def->shows != form::TBoardText::None)
        return;
    const int room = CardInnerRight(dpi_) - label.box.left;
    if (label.box.right - label.box.left <= room)
        return;
    label.ownFont = NarrowedToFit(WindowFont(label.def->font, dpi_, faces_), label.text, room);
    label.font = label.ownFont.get();
    FitLabel(label);
}

// An auto-size label takes its text's size in its own font as one line; an
// empty text is measured as one space. Its left and top stay.
void TForm1::FitLabel(TControl& label)
{
    const TScreenDc screen;
    const TSelection selectFont(screen.get(), label.font);
    const std::wstring& measured = label.text.empty() ? std::wstring(L" ") : label.text;
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), measured.c_str(), static_cast<int>(measured.size()), &size);
    label.box.right = label.box.left + size.cx;
    label.box.bottom = label.box.top + size.cy;
}

// What a message changes is painted once it is handled (see PaintChanged);
// a change from outside any message is left to WM_PAINT.
void TForm1::Repaint(const RECT& box)
{
    if (window_ == nullptr)
        return;
    if (handling_ > 0)
        changed_.push_back(box);
    else
        InvalidateRect(window_, &box, FALSE);
}

// A button's look changed: repainted in the same way, once however often
// a message names it.
void TForm1::RepaintButton(std::size_t button)
{
    if (window_ == nullptr)
        return;
    if (handling_ == 0)
        InvalidateRect(window_, &controls_[button].box, FALSE);
    else if (std::find(changedButtons_.begin(), changedButtons_.end(), button) == changedButtons_.end())
        changedButtons_.push_back(button);
}

// Whether nothing but the card lies in a control's box: the pixels there
// then change with the control's own look only.
bool TForm1::AloneOnCard(std::size_t control) const
{
    const RECT& box = controls_[control].box;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        RECT common;
        if (i != control && controls_[i].def->kind != form::TControlKind::Picture &&
            IntersectRect(&common, &controls_[i].box, &box))
            return false;
    }
    return true;
}

// Painted at once through the window's DC, all of a message's changes
// together: under Wine an invalidation and the WM_PAINT it brings cost more
// server calls than the paint itself. A window not on the screen is left
// to be painted whole when it is.
void TForm1::PaintChanged()
{
    if ((changed_.empty() && changedButtons_.empty()) || window_ == nullptr)
        return;
    std::vector<RECT> boxes = std::exchange(changed_, {});
    const std::vector<std::size_t> buttons = std::exchange(changedButtons_, {});
    if (!IsWindowVisible(window_) || IsIconic(window_)) {
        // Shown or restored, the window is painted whole: one invalidation
        // stands for every box (at start-up 27, each a server call under Wine).
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    const TScreenDc screen(window_);
    if (screen.get() == nullptr)
        return;
    const auto paint = [this](HDC dc, const RECT& dirty) { Paint(dc, dirty); };
    // A button alone on the card is copied from its finished look, each on
    // its own to the screen (see PutOnScreen); one under or over another
    // control is painted with the rest.
    for (const std::size_t button : buttons) {
        if (AloneOnCard(button)) {
            finishedLooks_.Put(screen.get(), button, press_.StateOf(button), controls_[button].box, paint);
            PutOnScreen();
        } else {
            boxes.push_back(controls_[button].box);
        }
    }
    if (!boxes.empty())
        PaintBoxes(screen.get(), changeCanvas_, boxes, paint);
}

void TForm1::Paint(HDC dc, const RECT& dirty) const
{
    // The card, first in painting order, sets every pixel of its box: white
    // under it would be painted twice (a millisecond of the first paint).
    const TControl& first = controls_.front();
    if (first.def->kind != form::TControlKind::Picture || !Covers(first.box, dirty))
        FillRect(dc, &dirty, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const TControl& control = controls_[i];
        RECT overlap;
        if (!IntersectRect(&overlap, &control.box, &dirty))
            continue;
        switch (control.def->kind) {
        case form::TControlKind::Picture:
            // The card fills the window from its top left corner.
            PaintCard(dc, overlap, dpi_);
            break;
        case form::TControlKind::Label:
            PaintLabel(dc, control);
            break;
        case form::TControlKind::Shape:
            PaintFrame(dc, control.box, dpi_);
            break;
        case form::TControlKind::SpeedButton:
            buttonLook_->Paint(dc, control.box, control.text, control.font, press_.StateOf(i), OnPlainCard(i));
            break;
        }
    }
}

void TForm1::PaintLabel(HDC dc, const TControl& label) const
{
    const form::TControlDef& def = *label.def;
    COLORREF colour = ToColorRef(form::kBlack);
    if (def.textColour == form::TTextColour::White)
        colour = ToColorRef(form::kWhite);
    else if (def.textColour == form::TTextColour::Verdict)
        colour = verdictColour_;
    ::PaintLabel(dc, label.box, label.text,
                 {label.font, colour, def.align == form::TTextAlign::Centre, def.greyFill});
}

// Whether only the card's white lies under a control: no control painted
// before it but the card reaches into its box.
bool TForm1::OnPlainCard(std::size_t control) const
{
    const RECT& box = controls_[control].box;
    if (controls_.front().def->kind != form::TControlKind::Picture || !CardIsWhiteUnder(box, dpi_))
        return false;
    for (std::size_t i = 1; i < control; ++i) {
        RECT common;
        if (IntersectRect(&common, &controls_[i].box, &box))
            return false;
    }
    return true;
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
        if (button) {
            RepaintButton(*button);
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

std::wstring TForm1::Name() const
{
    return Widen(form::kAccessibleWindowName);
}

TAccessibleItem TForm1::Item(std::size_t i) const
{
    if (i == accessibleItems_.size()) {
        // The announcement: no place on the window, only something to say.
        TAccessibleItem item;
        item.name = announcement_;
        item.live = true;
        return item;
    }
    const std::size_t index = accessibleItems_.at(i);
    const TControl& control = controls_[index];
    TAccessibleItem item;
    const bool button = control.def->kind == form::TControlKind::SpeedButton;
    item.role = button ? TAccessibleItem::TRole::PushButton : TAccessibleItem::TRole::StaticText;
    item.name = control.def->accessibleName.empty() ? control.text : Widen(control.def->accessibleName);
    item.description = Widen(control.def->accessibleDescription);
    item.clientRect = control.box;
    item.layer = index;
    return item;
}

void TForm1::Press(std::size_t i)
{
    // A label is bound to no click: pressed, it does nothing.
    if (i < accessibleItems_.size())
        flow_.Click(accessibleItems_[i]);
}

// One item carries whatever the flow has to say, so that it is read out
// once, after the labels have changed, and again when it repeats itself.
void TForm1::Announce(std::string_view speech)
{
    announcement_ = Widen(speech);
    if (accessibility_ && !announcement_.empty())
        accessibility_->NameChanged(accessibleItems_.size());
}

void TForm1::AnnounceNameChange(std::size_t control)
{
    if (!accessibility_)
        return;
    const auto item = std::find(accessibleItems_.begin(), accessibleItems_.end(), control);
    if (item != accessibleItems_.end())
        accessibility_->NameChanged(static_cast<std::size_t>(item - accessibleItems_.begin()));
}
