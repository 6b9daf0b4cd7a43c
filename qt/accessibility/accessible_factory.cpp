#include "accessible_factory.h"

#include "accessible_controls.h"
#include "accessible_form.h"
#include "announcer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

namespace {

QAccessibleInterface* AccessibleOf(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (const auto* order = dynamic_cast<const IReadingOrder*>(widget))
        return new TAccessibleForm(widget, *order);
    if (auto* announcer = qobject_cast<TAnnouncer*>(widget))
        return new QAccessibleWidget(announcer, QAccessible::StatusBar);
    if (const auto* announcer = qobject_cast<const TAnnouncer*>(widget->parentWidget());
        announcer != nullptr && announcer->Notification() == widget)
        return new TAccessibleAnnouncement(*announcer);
    // Only the window's own controls: a dialog Qt might show keeps Qt's.
    if (dynamic_cast<const IReadingOrder*>(widget->window()) == nullptr)
        return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return new TAccessibleButton(button);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return new TAccessibleLabel(label);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    QAccessible::installFactory(&AccessibleOf);
}
