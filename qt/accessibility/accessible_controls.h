#pragma once

// The accessible sides of the window's labels and keys and of the
// announcer: their names as the form definition gives them, and their boxes
// in screen pixels.

#include <QAccessibleWidget>

class QAbstractButton;
class QLabel;
class TAnnouncer;

// A label: its accessible name if it has one (the division sign), else the
// text it shows in the words a screen reader says («61 запятая 08»); no
// text interface, so a screen reader reads that name.
class TAccessibleLabel : public QAccessibleWidget {
public:
    explicit TAccessibleLabel(QLabel* label);
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
};

// A key or command button, pressed by its one action.
class TAccessibleButton : public QAccessibleWidget {
public:
    explicit TAccessibleButton(QAbstractButton* button);
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* Button() const;
};

// The notification a screen reader speaks: named by the last text said.
class TAccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit TAccessibleAnnouncement(const TAnnouncer& announcer);
    QString text(QAccessible::Text kind) const override;

private:
    const TAnnouncer& announcer_;
};
