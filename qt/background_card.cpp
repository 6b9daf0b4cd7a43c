#include "background_card.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kCardBlue(96, 141, 200);
constexpr qreal kStroke = 3;

// A rectangle with its own radius at each corner (top-left, top-right,
// bottom-right, bottom-left), given by its stroke's centre line.
QPainterPath RoundedOutline(QRectF r, qreal tl, qreal tr, qreal br, qreal bl)
{
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

TBackgroundCard::TBackgroundCard(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBackgroundCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCardBlue, kStroke));
    painter.setBrush(Qt::NoBrush);
    // Centre lines on pixel centres: x 1 to 391 and y 1 to 610 for the
    // outer outline, x 5 to 385 and y 1 to 606 for the inner one.
    painter.drawPath(RoundedOutline(QRectF(1.5, 1.5, 390, 609), 15.5, 15.5, 15.5, 20));
    painter.drawPath(RoundedOutline(QRectF(5.5, 1.5, 380, 605), 15.5, 15.5, 15.5, 10));
}
