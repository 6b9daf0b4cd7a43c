#include "speed_button.h"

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
