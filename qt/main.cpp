#include "Unit1.h"
#include "font_warm_up.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    TFontWarmUp fonts;
    // The program reads no command line: Qt sees only the program's name, so
    // options such as -reverse or -style cannot change the window.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    fonts.Join();
    // The desktop entry's id: Wayland compositors match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.delenie.Delenie"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/delenie/ru.delenie.Delenie.png")));

    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
