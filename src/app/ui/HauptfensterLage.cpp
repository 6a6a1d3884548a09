#include "app/ui/HauptfensterLage.h"

#include <QMainWindow>
#include <QScreen>

namespace {
constexpr double TwipsProZoll = 1440.0;

double pixelProTwip(const QWidget &w)
{
    return w.logicalDpiX() / TwipsProZoll;
}
} // namespace

namespace hauptfensterlage {

QRect ersterStart(const QRect &verfuegbar)
{
    const QSize groesse(verfuegbar.width() * 2 / 3, verfuegbar.height() * 2 / 3);
    QRect r(QPoint(0, 0), groesse);
    r.moveCenter(verfuegbar.center());
    return r;
}

bool anwenden(QMainWindow &w, const FensterLage &lage, const GespeicherteFensterLage &gespeichert)
{
    const QRect verfuegbar = w.screen() ? w.screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    if (!gespeichert.groesse) {
        // The stored default of 9000 x 6000 twips is about 600 x 400 pixels:
        // too small for a logger window on today's screens.
        w.setGeometry(ersterStart(verfuegbar));
    } else {
        const double f = pixelProTwip(w);
        const QSize groesse(int(lage.SizeX * f), int(lage.SizeY * f));
        const QRect rahmen(QPoint(int(lage.Left * f), int(lage.Top * f)), groesse.boundedTo(verfuegbar.size()));
        // A stored place off every screen would leave the window out of reach.
        w.setGeometry(verfuegbar.intersects(rahmen) ? rahmen : QRect(verfuegbar.topLeft(), rahmen.size()));
    }
    // A first start shows the window at that size, not maximised.
    return gespeichert.zustand && lage.zustandSetzen && lage.zustand == FensterLage::Maximiert;
}

FensterLage lesen(const QMainWindow &w)
{
    FensterLage lage;
    if (w.isMinimized())
        lage.zustand = FensterLage::Minimiert;
    else if (w.isMaximized())
        lage.zustand = FensterLage::Maximiert;
    else
        lage.zustand = FensterLage::Normal;
    const double f = pixelProTwip(w);
    const QRect g = w.geometry();
    lage.SizeX = g.width() / f;
    lage.SizeY = g.height() / f;
    lage.Left = g.x() / f;
    lage.Top = g.y() / f;
    return lage;
}

} // namespace hauptfensterlage
