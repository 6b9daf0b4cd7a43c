#include "background_card.h"

#include "delenie/form_definition.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

namespace form = delenie::form;

namespace {

// A rectangle with its own radius at each corner, given by its stroke's
// centre line.
QPainterPath RoundedOutline(const form::TCardOutline& outline)
{
    const QRectF r(QPointF(outline.left, outline.top), QPointF(outline.right, outline.bottom));
    const qreal tl = outline.topLeftRadius;
    const qreal tr = outline.topRightRadius;
    const qreal br = outline.bottomRightRadius;
    const qreal bl = outline.bottomLeftRadius;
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

void TBackgroundCard::paintEvent(QPaintEvent* event)
{
    const auto colour = [](delenie::TRgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
    // A key's or a label's repaint lies where no outline reaches: white,
    // without stroking both outlines again. The window fills itself white
    // beneath already, unless a compositor draws it by its alpha channel.
    constexpr form::TCardPlainParts plain = form::CardPlainParts();
    const auto area = [](const form::TCardArea& a) { return QRectF(QPointF(a.left, a.top), QPointF(a.right, a.bottom)); };
    if (const QRectF dirty(event->rect()); area(plain.tall).contains(dirty) || area(plain.wide).contains(dirty)) {
        if (window()->testAttribute(Qt::WA_TranslucentBackground))
            QPainter(this).fillRect(event->rect(), colour(form::kWhite));
        return;
    }
    QPainter painter(this);
    // Nothing outside the window's shape: where a compositor draws the
    // window by its alpha channel, those pixels must stay transparent.
    if (const QRegion shape = window()->mask(); !shape.isEmpty())
        painter.setClipRegion(shape.translated(-mapTo(window(), QPoint(0, 0))));
    painter.fillRect(rect(), colour(form::kWhite));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(form::kCardBlue), form::kCardStroke));
    painter.setBrush(Qt::NoBrush);
    for (const form::TCardOutline& outline : form::kCardOutlines)
        painter.drawPath(RoundedOutline(outline));
}
