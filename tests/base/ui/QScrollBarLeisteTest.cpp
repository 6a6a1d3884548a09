#include "base/ScrollBarLong.h"
#include "base/ui/QScrollBarLeiste.h"

#include <QScrollBar>

#include <gtest/gtest.h>

// The platform scroll bar wired as a data table wires it.
TEST(QScrollBarLeiste, ClicksAndDragsOfARealScrollBarMoveTheLongPosition)
{
    QScrollBar bar(Qt::Vertical);
    QScrollBarLeiste leiste(&bar);
    SBL_Zustand z;
    qint32 zeile = -1;
    int meldungen = 0;
    leiste.verbinden(
        [&] {
            ++meldungen;
            SBL_Geaendert(z);
            SBL_Gezogen(z);
            zeile = SBL_Wert(z);
        },
        [&] {
            SBL_Gezogen(z);
            zeile = SBL_Wert(z);
        });

    SBL_Einrichten(&leiste, z, 0, 1000000, 40);
    SBL_WertSetzen(z, 500000);
    EXPECT_EQ(bar.value(), 16000);

    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(zeile, 500001);
    EXPECT_EQ(bar.value(), 16000);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(zeile, 500001 - 40);

    // A drag reports the thumb while it moves and changes the value once on release.
    meldungen = 0;
    bar.setSliderDown(true);
    bar.setSliderPosition(8000);
    EXPECT_EQ(zeile, 250000);
    bar.setSliderPosition(32000);
    EXPECT_EQ(zeile, 1000000);
    bar.setSliderDown(false);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(z.WertLang, 1000000);
    EXPECT_EQ(bar.value(), 32000);
}
