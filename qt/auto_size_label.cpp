#include "auto_size_label.h"

#include <QEvent>
#include <QFontMetrics>

TAutoSizeLabel::TAutoSizeLabel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(name);
}

void TAutoSizeLabel::SetCaption(const QString& text)
{
    setText(text);
    if (autoSize_ && sizedFor_ != text) {
        resize(TextSize(text));
        sizedFor_ = text;
    }
}

QSize TAutoSizeLabel::TextSize(const QString& text)
{
    if (const auto found = measured_.constFind(text); found != measured_.cend())
        return *found;
    // A few dozen texts at most: answers, exercises and the empty one.
    constexpr qsizetype kKept = 32;
    if (measured_.size() >= kKept)
        measured_.clear();
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text), metrics.height());
    measured_.insert(text, size);
    return size;
}

void TAutoSizeLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        sizedFor_.reset();
        measured_.clear();
    }
    QLabel::changeEvent(event);
}

void TAutoSizeLabel::SetTextColour(const QColor& colour)
{
    QPalette p = palette();
    if (p.color(QPalette::WindowText) == colour)
        return;
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void TAutoSizeLabel::SetFill(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}
