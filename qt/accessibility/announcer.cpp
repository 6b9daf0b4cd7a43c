#include "announcer.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent), notification_(new QWidget(this))
{
    setObjectName(QStringLiteral("Announcer"));
    notification_->setObjectName(QStringLiteral("Announcement"));
    for (QWidget* widget : {static_cast<QWidget*>(this), notification_}) {
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    hide();
}

void TAnnouncer::Say(const QString& text)
{
    if (text.isEmpty())
        return;
    text_ = text;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
