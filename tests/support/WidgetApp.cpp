// Link this into a test program that creates widgets: main then makes a QApplication.
#include <QApplication>

#include <memory>

std::unique_ptr<QCoreApplication> ostraniTestApp(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
