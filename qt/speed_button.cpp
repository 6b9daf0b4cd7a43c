#include "speed_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    // QWidget turns the second press of a double click into a press, so the
    // release after it is a second click.
}

void TSpeedButton::StandOn(const QColor& backdrop)
{
    backdrop_ = backdrop;
    looks_.clear();
    PaintOpaque(underMouse());
    update();
}

// Qt paints an opaque widget on its own, without what lies beneath it, but
// unites the boxes of all its window's opaque children again after any child
// has moved or resized, as the answer does at every click: with every key
// opaque, that union cost more than the painting it saved. So a key is
// opaque while the pointer is on it, and until it has painted itself after
// the pointer left, which is when a click and the pointer repaint it.
void TSpeedButton::PaintOpaque(bool on)
{
    setAttribute(Qt::WA_OpaquePaintEvent, on && backdrop_.alpha() == 255);
}

bool TSpeedButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        leftSincePaint_ = false;
        PaintOpaque(true);
        break;
    case QEvent::Leave:
        leftSincePaint_ = true;
        break;
    default:
        break;
    }
    const bool handled = QPushButton::event(event);
    // The style declares every button see-through when it polishes it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        PaintOpaque(underMouse() || leftSincePaint_);
    return handled;
}

void TSpeedButton::initStyleOption(QStyleOptionButton* option) const
{
    QPushButton::initStyleOption(option);
    // Each widget holds a palette copy of its own, and the style caches the
    // bevels it draws per copy: with the window's palette, whose colours are
    // the same, all buttons of one size share each bevel, drawn only once.
    const QPalette& shared = window()->palette();
    if (option->palette == shared)
        option->palette = shared;
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt repaints a released button at once, and what its click changes
    // follows in a frame of its own. Raised here through update() instead,
    // the key's look and the click's effect go to the screen in one frame.
    // The press still repaints at once: the key is seen going down.
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint())) {
        const QPointer<TSpeedButton> alive(this);
        setDown(false);
        emit released();
        if (alive)
            emit clicked(isChecked());
        // The button is up already: Qt only forgets the press here.
        if (alive)
            QPushButton::mouseReleaseEvent(event);
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

// The style shapes and draws the caption again at every paint, about as much
// as the rest of a click: each look is drawn once into a pixmap at the
// screen's pixel ratio and copied from there afterwards, the same pixels.
void TSpeedButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter(this).drawPixmap(0, 0, LookFor(option));
    if (leftSincePaint_ && !underMouse()) {
        leftSincePaint_ = false;
        PaintOpaque(false);
    }
}

const QPixmap& TSpeedButton::LookFor(const QStyleOptionButton& option)
{
    if (option.text != lookCaption_) {
        looks_.clear();
        lookCaption_ = option.text;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap& look = looks_[static_cast<int>(option.state)];
    if (look.isNull() || look.devicePixelRatio() != ratio) {
        look = QPixmap(size() * ratio);
        look.setDevicePixelRatio(ratio);
        // An opaque look is copied to the screen as it is, without blending.
        look.fill(backdrop_);
        QPainter painter(&look);
        // A painter on a pixmap starts with the application's font.
        painter.setFont(font());
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
    return look;
}

void TSpeedButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        looks_.clear();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

void TSpeedButton::resizeEvent(QResizeEvent* event)
{
    looks_.clear();
    QPushButton::resizeEvent(event);
}
