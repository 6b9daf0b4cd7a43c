#include "frame_shape.h"

#include "delenie/form_definition.h"

#include <QPaintEvent>
#include <QPainter>

namespace form = delenie::form;

TFrameShape::TFrameShape(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::paintEvent(QPaintEvent* event)
{
    // The outline's smoothed pixels lie within two of the widget's edges,
    // and its corners within their radius: a repaint of a label inside,
    // clear of both, leaves the outline as it is.
    const qreal radius = form::kFrameCornerEllipse / 2.0;
    constexpr qreal reach = form::kFramePenWidth + 1;
    const QRectF inner = QRectF(rect());
    const QRectF tall = inner.adjusted(reach, radius + reach, -reach, -radius - reach);
    const QRectF wide = inner.adjusted(radius + reach, reach, -radius - reach, -reach);
    if (const QRectF dirty(event->rect()); tall.contains(dirty) || wide.contains(dirty))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const delenie::TRgb grey = form::kFrameGrey;
    painter.setPen(QPen(QColor(grey.red, grey.green, grey.blue), form::kFramePenWidth));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen down the middle of the outer pixel row and column.
    const QRectF box = inner.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);
}
