#include "speed_button.h"

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    // QWidget turns the second press of a double click into a press, so the
    // release after it is a second click.
}
