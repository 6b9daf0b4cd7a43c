#include "speed_button.h"

#include <QMouseEvent>
#include <QPointer>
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
