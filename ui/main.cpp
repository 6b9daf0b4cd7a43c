#include "Unit1.h"
#include "window_fonts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/delenie/delenie.png")));
    InstallFontSubstitutions();

    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
