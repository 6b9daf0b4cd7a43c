#include "screen_pixels.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

QRect ScreenPixelsOf(const QWidget& widget)
{
    const QRect box(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    const QScreen* screen = widget.screen();
    const qreal ratio = widget.devicePixelRatioF();
    // The screen's own corner stays where it is; the rest grows from it.
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const auto scaled = [&](QPoint point) {
        const QPointF from = QPointF(point - origin) * ratio;
        return origin + QPoint(static_cast<int>(std::lround(from.x())), static_cast<int>(std::lround(from.y())));
    };
    const QPoint topLeft = scaled(box.topLeft());
    const QPoint bottomRight = scaled(box.topLeft() + QPoint(box.width(), box.height()));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}
