#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Another X client may destroy the program's window (xdotool windowclose,
// xkill's gentler relatives): Qt then keeps running with no window at all.
// This watches the X events for the window's destruction and ends the
// program with exit code 0, and drops the errors Qt's later requests on the
// vanished window would print. Elsewhere than on X11 it does nothing.
class TWindowGoneWatch : public QAbstractNativeEventFilter {
public:
    explicit TWindowGoneWatch(QWidget& window);
    ~TWindowGoneWatch() override;
    TWindowGoneWatch(const TWindowGoneWatch&) = delete;
    TWindowGoneWatch& operator=(const TWindowGoneWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned window_ = 0;
    bool gone_ = false;
    bool installed_ = false;
};
