#include "frame_shape.h"

#include "delenie/form_definition.h"

#include <QPainter>

namespace form = delenie::form;

TFrameShape::TFrameShape(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const delenie::TRgb grey = form::kFrameGrey;
    painter.setPen(QPen(QColor(grey.red, grey.green, grey.blue), form::kFramePenWidth));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen down the middle of the outer pixel row and column.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = form::kFrameCornerEllipse / 2.0;
    painter.drawRoundedRect(box, radius, radius);
}
