#pragma once

#include <QPushButton>

// A push button worked by the mouse alone: it never takes the keyboard focus,
// fires when the left button is released over it, and a double click counts
// as two clicks.
class TSpeedButton : public QPushButton {
    Q_OBJECT

public:
    TSpeedButton(const QString& name, const QString& caption, QWidget* parent);

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
