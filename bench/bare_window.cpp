// The floor the program's start-up is measured against: a frameless Qt
// window of the same size with one label, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(393, 612);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    window.move(120, 40);
    QLabel label(QStringLiteral("37,71 : 3 ="), &window);
    label.move(20, 125);
    window.show();
    return QApplication::exec();
}
