#pragma once

#include <QWidget>

// The window's background: a white card with two rounded outlines in blue,
// the inner one set in on the right and at the bottom like a thin shadow.
// Drawn as vectors, so it stays sharp at any scale.
class TBackgroundCard : public QWidget {
    Q_OBJECT

public:
    TBackgroundCard(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
