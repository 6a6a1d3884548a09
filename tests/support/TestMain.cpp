// Shared main of the test programs: a QApplication on the offscreen platform
// when the program links Qt Widgets, otherwise a QCoreApplication.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtGlobal>

#include <memory>

// Test programs that need widgets define this (see support/WidgetApp.cpp).
std::unique_ptr<QCoreApplication> ostraniTestApp(int &argc, char **argv) __attribute__((weak));

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (ostraniTestApp)
        app = ostraniTestApp(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
