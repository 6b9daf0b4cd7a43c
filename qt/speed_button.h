#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include <map>

// A push button worked by the mouse alone: it never takes the keyboard focus,
// fires when the left button is released over it, and a double click counts
// as two clicks.
class TSpeedButton : public QPushButton {
    Q_OBJECT

public:
    TSpeedButton(const QString& name, const QString& caption, QWidget* parent);

    // The button stands where everything beneath it is of one plain colour:
    // its looks are drawn onto that colour, opaque, and copied to the screen
    // as they are; while the pointer is on it, Qt paints it alone, without
    // what lies beneath.
    void StandOn(const QColor& backdrop);

protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QPixmap& LookFor(const QStyleOptionButton& option);
    void PaintOpaque(bool on);

    // Each look the button has shown (raised, hovered, pressed), drawn by the
    // style once, by the style option's state.
    std::map<int, QPixmap> looks_;
    QString lookCaption_;
    QColor backdrop_ = Qt::transparent;
    bool leftSincePaint_ = false;
};
