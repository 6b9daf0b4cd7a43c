// The floor a click is measured against: a frameless Qt window of the same
// size whose one label, in the answer's face and size, shows or clears a
// digit at each click anywhere in the window, as a digit key and «BSpase»
// change the answer. Esc ends it.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class TBareWindow : public QWidget {
public:
    TBareWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), label_(this)
    {
        setWindowTitle(QStringLiteral("Bare"));
        setFixedSize(393, 612);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setAutoFillBackground(true);
        move(120, 40);
        QFont number(QStringLiteral("Liberation Serif"));
        number.setPixelSize(37);
        label_.setFont(number);
        label_.move(190, 125);
        label_.resize(60, 45);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        label_.setText(label_.text().isEmpty() ? QStringLiteral("5") : QString());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

private:
    QLabel label_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TBareWindow window;
    window.show();
    return QApplication::exec();
}
