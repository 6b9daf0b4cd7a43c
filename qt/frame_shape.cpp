#include "frame_shape.h"

#include <QPainter>

namespace {
const QColor kFrameGrey(128, 128, 128);
constexpr qreal kCornerEllipse = 13;
} // namespace

TFrameShape::TFrameShape(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kFrameGrey, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen down the middle of the outer pixel row and column.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, kCornerEllipse / 2, kCornerEllipse / 2);
}
