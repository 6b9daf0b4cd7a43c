#include "window_gone_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#if DELENIE_HAVE_XCB
#include <xcb/xcb.h>
#endif

TWindowGoneWatch::TWindowGoneWatch(QWidget& window)
{
#if DELENIE_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    window_ = static_cast<unsigned>(window.winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
#else
    Q_UNUSED(window);
#endif
}

TWindowGoneWatch::~TWindowGoneWatch()
{
    if (installed_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TWindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#if DELENIE_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const unsigned kind = event->response_type & 0x7f;
    if (kind == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroyed->window == window_ && !gone_) {
            gone_ = true;
            QCoreApplication::exit(0);
        }
        return false;
    }
    // Errors (response type 0) about the window that is no more.
    if (kind == 0 && gone_)
        return static_cast<const xcb_generic_error_t*>(message)->resource_id == window_;
    return false;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}
