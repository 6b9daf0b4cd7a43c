#include "Unit1.h"

#include "accessibility/announcer.h"
#include "accessibility/screen_reader_arrival.h"
#include "application_title.h"
#include "auto_size_label.h"
#include "background_card.h"
#include "frame_shape.h"
#include "rounded_region.h"
#include "speed_button.h"
#include "window_fonts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>


namespace form = delenie::form;

namespace {

QColor ToQColor(delenie::TRgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontOf(const form::TFontDef& font)
{
    return WindowFont(font.family, font.characterHeight, font.bold);
}

QRect ToQRect(const form::TRect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// Every button lies where the card is plain white over the window's white,
// so its looks can carry that white. (The verdict's box reaches one pixel
// column under the check and next buttons, where its centred word never
// does.)
constexpr bool ButtonsOnPlainCard()
{
    constexpr form::TCardPlainParts plain = form::CardPlainParts();
    const auto within = [](const form::TRect& r, const form::TCardArea& area) {
        return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.right &&
               r.top + r.height <= area.bottom;
    };
    for (const form::TControlDef& control : form::kControls)
        if (control.kind == form::TControlKind::SpeedButton && !within(control.place, plain.tall) &&
            !within(control.place, plain.wide))
            return false;
    return true;
}
static_assert(ButtonsOnPlainCard());

} // namespace

TForm1::TForm1(delenie::TDrawSource& draws, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), board_(draws)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle(QCoreApplication::applicationFilePath()));
    // A screen reader announces the window by its heading, not the file name.
    setAccessibleName(FromUtf8(form::kAccessibleWindowName));
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(form::kWhite));
    colours.setColor(QPalette::WindowText, ToQColor(form::kBlack));
    setPalette(colours);
    setAutoFillBackground(true);
    // Every control sets its own font, so the window needs none of its own.

    CreateControls();
    FormCreate();
}

// The controls in painting order: each later one lies over the earlier ones.
void TForm1::CreateControls()
{
    for (std::size_t i = 0; i < form::kControls.size(); ++i)
        controls_[i] = CreateControl(i);
    announcer_ = new TAnnouncer(this);
    arrival_ = new TScreenReaderArrival(this);
    // A screen reader started later hears what it missed at start.
    connect(arrival_, &TScreenReaderArrival::Arrived, this, [this] { flow_.ScreenReaderArrived(); });
}

std::vector<QWidget*> TForm1::ReadingOrder() const
{
    std::vector<QWidget*> order;
    order.reserve(form::kReadingOrder.size() + 1);
    for (const std::string_view name : form::kReadingOrder)
        order.push_back(controls_.at(form::ControlIndex(name)));
    order.push_back(announcer_);
    return order;
}

QWidget* TForm1::CreateControl(std::size_t index)
{
    const form::TControlDef& def = form::kControls[index];
    switch (def.kind) {
    case form::TControlKind::Picture: {
        auto* picture = new TBackgroundCard(FromUtf8(def.name), this);
        picture->setGeometry(ToQRect(def.place));
        return picture;
    }
    case form::TControlKind::Shape: {
        auto* shape = new TFrameShape(FromUtf8(def.name), this);
        shape->setGeometry(ToQRect(def.place));
        return shape;
    }
    case form::TControlKind::Label:
        return CreateLabel(def);
    case form::TControlKind::SpeedButton:
        return CreateButton(index);
    }
    return nullptr;
}

TAutoSizeLabel* TForm1::CreateLabel(const form::TControlDef& def)
{
    auto* label = new TAutoSizeLabel(FromUtf8(def.name), this);
    label->setFont(FontOf(def.font));
    if (def.autoSize)
        label->move(def.place.left, def.place.top);
    else
        label->setGeometry(ToQRect(def.place));
    label->SetAutoSize(def.autoSize);
    if (def.align == form::TTextAlign::Centre)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (def.greyFill)
        label->SetFill(ToQColor(form::kGreyText));
    if (def.textColour == form::TTextColour::White)
        label->SetTextColour(ToQColor(form::kWhite));
    label->SetCaption(FromUtf8(def.caption));
    if (!def.accessibleName.empty())
        label->setAccessibleName(FromUtf8(def.accessibleName));
    if (!def.accessibleDescription.empty())
        label->setAccessibleDescription(FromUtf8(def.accessibleDescription));
    return label;
}

TSpeedButton* TForm1::CreateButton(std::size_t index)
{
    const form::TControlDef& def = form::kControls[index];
    auto* button = new TSpeedButton(FromUtf8(def.name), FromUtf8(def.caption), this);
    button->setFont(FontOf(def.font));
    button->setGeometry(ToQRect(def.place));
    button->StandOn(ToQColor(form::kWhite));
    if (!def.accessibleName.empty())
        button->setAccessibleName(FromUtf8(def.accessibleName));
    // The handler the form binds the button to runs in the flow.
    connect(button, &QAbstractButton::clicked, this, [this, index] { flow_.Click(index); });
    return button;
}

TAutoSizeLabel* TForm1::Label(std::size_t control) const
{
    return static_cast<TAutoSizeLabel*>(controls_.at(control));
}

void TForm1::FormCreate()
{
    setMask(RoundedRectRegion(kWidth, kHeight, form::kCornerEllipse, form::kCornerEllipse));
    delenie::ProgramRandomSource().SeedRandom();
    flow_.ClearDesignedTexts();
    MoveToScreenPosition();
    flow_.StartFirstExercise();
}

void TForm1::MoveToScreenPosition()
{
    // The place is in screen pixels: on a scaled screen the window grows but
    // still starts at 120, 40.
    const qreal ratio = screen() != nullptr ? screen()->devicePixelRatio() : 1.0;
    move(QPointF(QPointF(kScreenPosition) / ratio).toPoint());
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Esc must work at once, without a click into the window first.
    activateWindow();
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A screen reader follows the active window: the first exercise is said
    // once the window has become it, queued behind the activation so that
    // the window's name is presented first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, [this] {
            flow_.WindowShown();
            arrival_->Watch();
        }, Qt::QueuedConnection);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event);
}

void TForm1::FormKeyPress(QKeyEvent* event)
{
    // Only Esc does anything; the keyboard enters no answer.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        close();
}

void TForm1::ShowText(std::size_t control, std::string_view text)
{
    Label(control)->SetCaption(FromUtf8(text));
}

void TForm1::ShowTextColour(std::size_t control, delenie::TRgb colour)
{
    Label(control)->SetTextColour(ToQColor(colour));
}

int TForm1::LeftOf(std::size_t control) const
{
    return controls_.at(control)->x();
}

int TForm1::WidthOf(std::size_t control) const
{
    return controls_.at(control)->width();
}

void TForm1::MoveLeft(std::size_t control, int left)
{
    QWidget* widget = controls_.at(control);
    widget->move(left, widget->y());
}

void TForm1::CloseWindow()
{
    close();
}

void TForm1::Announce(std::string_view speech)
{
    announcer_->Say(FromUtf8(speech));
}
