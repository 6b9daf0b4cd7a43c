#include "accessible_form.h"

#include "screen_pixels.h"

#include <QWidget>

#include <algorithm>

TAccessibleForm::TAccessibleForm(QWidget* window, const IReadingOrder& order)
    : QAccessibleWidget(window, QAccessible::Window), order_(order)
{
}

QString TAccessibleForm::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    return QAccessibleWidget::text(kind);
}

QRect TAccessibleForm::rect() const
{
    return ScreenPixelsOf(*widget());
}

int TAccessibleForm::childCount() const
{
    return static_cast<int>(order_.ReadingOrder().size());
}

QAccessibleInterface* TAccessibleForm::child(int index) const
{
    const std::vector<QWidget*> children = order_.ReadingOrder();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
}

int TAccessibleForm::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const std::vector<QWidget*> children = order_.ReadingOrder();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* TAccessibleForm::childAt(int x, int y) const
{
    // In screen pixels, as the children's boxes are.
    for (QWidget* widget : order_.ReadingOrder()) {
        QAccessibleInterface* child = QAccessible::queryAccessibleInterface(widget);
        if (child != nullptr && !child->state().invisible && child->rect().contains(x, y))
            return child;
    }
    return nullptr;
}
