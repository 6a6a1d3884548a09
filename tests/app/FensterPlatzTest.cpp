// New child windows are placed inside the visible part of the work area.
#include "app/FensterPlatz.h"

#include <gtest/gtest.h>

namespace {

TEST(FensterPlatz, NineLoggerWindowsCascadeInsideTheAreaAndGoRoundAtTheEdge)
{
    struct Fall
    {
        QRect flaeche;
        QSize groesse;
        QPoint achte, neunte;   // where the eighth and the ninth window go
    };
    const Fall faelle[] = {
        // room both ways: diagonal, on across once the height is used up
        {QRect(0, 0, 900, 600), QSize(520, 420), QPoint(175, 175), QPoint(200, 175)},
        // a small main window: the windows fill its height, the cascade goes across
        {QRect(0, 0, 850, 520), QSize(600, 500), QPoint(175, 0), QPoint(200, 0)},
        // no room either way: all in the corner
        {QRect(0, 0, 600, 500), QSize(600, 500), QPoint(0, 0), QPoint(0, 0)},
        // room for three steps only: the fourth starts at the corner again
        {QRect(0, 0, 650, 550), QSize(600, 500), QPoint(25, 25), QPoint(50, 50)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.flaeche.width());
        QList<QRect> belegt;
        for (int i = 0; i < 9; ++i) {
            const QRect r = fensterplatz::neu(f.flaeche, f.groesse, belegt, 25);
            EXPECT_TRUE(f.flaeche.contains(r)) << i << ": " << r.x() << "," << r.y();
            EXPECT_EQ(r.size(), f.groesse.boundedTo(f.flaeche.size()));
            belegt << r;
        }
        EXPECT_EQ(belegt[7].topLeft(), f.achte);
        EXPECT_EQ(belegt[8].topLeft(), f.neunte);
    }
}

TEST(FensterPlatz, AWindowLargerThanTheAreaShrinksAndAStepFreedIsTakenAgain)
{
    struct Fall
    {
        QRect flaeche;
        QSize groesse;
        QList<QRect> belegt;
        QRect erwartet;
    };
    const Fall faelle[] = {
        // a diagram wider and taller than the work area
        {QRect(0, 0, 700, 400), QSize(760, 500), {}, QRect(0, 0, 700, 400)},
        // the second window closed: its step is free again
        {QRect(0, 0, 900, 600), QSize(400, 300), {QRect(0, 0, 400, 300), QRect(50, 50, 400, 300)},
         QRect(25, 25, 400, 300)},
        // a window the user dragged elsewhere takes no step
        {QRect(0, 0, 900, 600), QSize(400, 300), {QRect(300, 10, 400, 300)}, QRect(0, 0, 400, 300)},
        // a scrolled area: the visible part starts elsewhere
        {QRect(200, 100, 500, 400), QSize(300, 200), {}, QRect(200, 100, 300, 200)},
        // no area yet (the main window not shown): the size stays
        {QRect(), QSize(300, 200), {}, QRect(0, 0, 300, 200)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.erwartet.x());
        EXPECT_EQ(fensterplatz::neu(f.flaeche, f.groesse, f.belegt, 25), f.erwartet);
    }
}

} // namespace
