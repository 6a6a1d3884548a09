// New child windows are placed inside the visible part of the work area.
#include "app/FensterPlatz.h"

#include <gtest/gtest.h>

namespace {

TEST(FensterPlatz, NineLoggerWindowsCascadeInsideTheAreaAndGoRoundAtTheEdge)
{
    const QRect flaeche(0, 0, 900, 600);
    QList<QRect> belegt;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const QRect r = fensterplatz::neu(flaeche, QSize(520, 420), belegt, 25);
        EXPECT_TRUE(flaeche.contains(r)) << r.x() << "," << r.y();
        EXPECT_EQ(r.size(), QSize(520, 420));
        belegt << r;
    }
    // 180 pixels of height leave room for 8 steps: the ninth starts at the corner again.
    EXPECT_EQ(belegt[7].topLeft(), QPoint(175, 175));
    EXPECT_EQ(belegt[8].topLeft(), QPoint(0, 0));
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
