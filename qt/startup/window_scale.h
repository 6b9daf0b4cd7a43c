#pragma once

#include <QApplication>

#include <memory>
#include <string>

// What the environment asks of the scale through QT_SCALE_FACTOR.
struct TScaleRequest {
    std::string text;       // as written; empty where unset
    double factor = 1;      // what it says; not a number where it is none
    double factorForQt = 1; // what Qt is started with
};

// Reads QT_SCALE_FACTOR and keeps from Qt a value it cannot start with:
// one that is no number, or so far from 1 that Qt's screen geometry would
// round to nothing or overflow. Call before any thread starts: it may
// change the environment.
TScaleRequest TakeScaleRequest();

// The window is drawn at a scale from 1 to the largest at which it fits
// the screen's available area from its place, whatever QT_SCALE_FACTOR,
// QT_FONT_DPI, QT_SCREEN_SCALE_FACTORS or the screen's dots per inch say.
// Where the running application's scale is outside that, it is started
// again, once with the scale undone to measure the screen and once at the
// nearest allowed scale, and one line on standard error says so. The
// application's own scale is left alone where the window fits at it.
void FitWindowScale(std::unique_ptr<QApplication>& application, int& argc, char** argv,
                    const TScaleRequest& request);
