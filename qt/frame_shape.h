#pragma once

#include <QWidget>

// The outline of a rounded rectangle, its inside left unpainted.
class TFrameShape : public QWidget {
    Q_OBJECT

public:
    TFrameShape(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
