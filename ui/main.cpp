#include "Unit1.h"
#include "window_fonts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The desktop entry's id: Wayland compositors match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.delenie.Delenie"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ru.delenie.Delenie"),
                                                 QIcon(QStringLiteral(":/delenie/ru.delenie.Delenie.png"))));
    InstallFontSubstitutions();

    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
