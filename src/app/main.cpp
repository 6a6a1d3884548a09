#include "app/Kontext.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(produkt::Name);
    QMainWindow fenster;
    fenster.setWindowTitle(produkt::Name);
    fenster.resize(900, 600);
    fenster.show();
    return app.exec();
}
