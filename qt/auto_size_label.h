#pragma once

#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>

#include <optional>

// A label that draws its text over whatever lies beneath it. With auto size
// on, setting a caption gives the label the size of its text in its own font,
// as one line, an empty text measured as one space; its top-left corner stays.
class TAutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    TAutoSizeLabel(const QString& name, QWidget* parent);

    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetCaption(const QString& text);
    void SetTextColour(const QColor& colour);
    // Fills the label's box with colour behind the text.
    void SetFill(const QColor& colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize TextSize(const QString& text);

    bool autoSize_ = false;
    // The text the label was last sized for: the board shows every text at
    // every click, most of them unchanged, and measuring one shapes it.
    std::optional<QString> sizedFor_;
    // The sizes of the texts measured lately: «BSpase» gives the answer back
    // a text it has had, and a text comes back with every new exercise.
    QHash<QString, QSize> measured_;
};
