#pragma once

#include <QString>
#include <QWidget>

// What a screen reader should say now, with no focus to hang it on: an
// unseen widget, shown to the screen reader as a notification that appears
// again with each text, a repeated one too. Orca 43 speaks a notification
// when it is shown; it ignores name changes of labels that have no focus.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Say(const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};
