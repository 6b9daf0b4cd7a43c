#pragma once

#include <QAccessibleWidget>

#include <vector>

// What the window's accessible side asks of the window: its readable
// widgets in the order a pupil reads them.
class IReadingOrder {
public:
    virtual ~IReadingOrder() = default;
    virtual std::vector<QWidget*> ReadingOrder() const = 0;
};

// The window as a screen reader sees it: named by its heading, its children
// in reading order (so hit testing finds a key, never the background card
// or the frame that lie under everything), its box in screen pixels.
class TAccessibleForm : public QAccessibleWidget {
public:
    TAccessibleForm(QWidget* window, const IReadingOrder& order);

    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    const IReadingOrder& order_;
};
