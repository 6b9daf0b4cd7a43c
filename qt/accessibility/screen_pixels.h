#pragma once

#include <QRect>

class QWidget;

// A widget's box on the screen in the screen's own pixels, as a screen
// reader clicks and hit-tests in them: Qt 6.4's AT-SPI bridge hands on
// device-independent pixels, half the true place at a scale of 2.
QRect ScreenPixelsOf(const QWidget& widget);
