#include "accessible_controls.h"

#include "announcer.h"
#include "screen_pixels.h"

#include "delenie/spoken_text.h"

#include <QAbstractButton>
#include <QLabel>

TAccessibleLabel::TAccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString TAccessibleLabel::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        if (!name.isEmpty())
            return name;
        // Read back in words: a screen reader's review says the comma.
        const QByteArray shown = static_cast<const QLabel*>(widget())->text().toUtf8();
        return QString::fromStdString(delenie::form::SpokenText({shown.constData(), std::size_t(shown.size())}));
    }
    return QAccessibleWidget::text(kind);
}

QRect TAccessibleLabel::rect() const
{
    return ScreenPixelsOf(*widget());
}

TAccessibleButton::TAccessibleButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

QAbstractButton* TAccessibleButton::Button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString TAccessibleButton::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? Button()->text() : name;
    }
    return QAccessibleWidget::text(kind);
}

QRect TAccessibleButton::rect() const
{
    return ScreenPixelsOf(*widget());
}

QAccessible::State TAccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->isDown();
    return state;
}

QStringList TAccessibleButton::actionNames() const
{
    return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void TAccessibleButton::doAction(const QString& action)
{
    // Animated, as a click by the mouse shows the key going down and up.
    if (action == pressAction() && widget()->isEnabled())
        Button()->animateClick();
}

QStringList TAccessibleButton::keyBindingsForAction(const QString&) const
{
    return {};
}

TAccessibleAnnouncement::TAccessibleAnnouncement(const TAnnouncer& announcer)
    : QAccessibleWidget(announcer.Notification(), QAccessible::Notification), announcer_(announcer)
{
}

QString TAccessibleAnnouncement::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? announcer_.Text() : QString();
}
