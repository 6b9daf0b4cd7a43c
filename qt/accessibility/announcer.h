#pragma once

#include <QString>
#include <QWidget>

// What a screen reader should say now, with no focus to hang it on: an
// unseen status bar holding one notification, which appears again with each
// text, a repeated one too. Orca 43 speaks a notification when it is shown
// (it ignores name changes of labels that have no focus), and says the
// notification's role before its text unless it lies in a status bar: in
// one, the text comes first, as the verdict must.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Say(const QString& text);
    const QString& Text() const { return text_; }
    // The notification the text is shown in.
    QWidget* Notification() const { return notification_; }

private:
    QWidget* notification_;
    QString text_;
};
