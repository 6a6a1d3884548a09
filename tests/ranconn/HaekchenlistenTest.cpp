// The tick-list controls: rows and their designations, clicks on names,
// designations and curve boxes, single-select mode and the all/none buttons.
#include "RanconnTestHilfe.h"

#include "ranconn/CL_Kurven.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace ranconn;
using rctest::RanconnTest;

namespace {

// The designations given to every row; a row can ask for more than these three.
const QStringList Kanaele{QStringLiteral("Temperature"), QStringLiteral("Humidity"), QStringLiteral("Dew point")};

// Clicks the centre of one entry's rectangle; eintrag -1 is the row's name label. A row or entry
// with no layout has an empty rectangle, and the assert stops the helper before it clicks at a
// wrong point.
void klick(Haekchenliste *l, int zeile, int eintrag)
{
    const QRect r = l->rechteck(zeile, eintrag);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

// Uses the common fixture without additions.
class Haekchenlisten : public RanconnTest
{
};

TEST_F(Haekchenlisten, LoggerRowsTheirDesignationsAndTicks)
{
    CL_Logger l;
    l.Init(QStringLiteral("Logger"), QStringLiteral("Designation"));
    l.resize(420, 200);
    l.show();
    QSignalSpy change(&l, &CL_Logger::Change);
    l.AddItem(QStringLiteral("Hall 1"), 0, Kanaele);   // a count of 0 is one designation
    l.AddItem(QStringLiteral("Hall 2"), 2, Kanaele);
    l.AddItem(QStringLiteral("Hall 3"), 5, Kanaele);   // more than the list holds: empty ones
    // liste() counts rows from 0, while Item and setItem count them from 1.
    EXPECT_EQ(l.liste()->eintraege(0), 1);
    EXPECT_EQ(l.liste()->eintrag(0, 0), QStringLiteral("Temperature"));
    EXPECT_EQ(l.liste()->eintraege(2), 5);
    EXPECT_EQ(l.liste()->eintrag(2, 4), QString());

    // A designation toggles its row; reading beyond the rows is false.
    klick(l.liste(), 1, 1);
    EXPECT_TRUE(l.Item(2));
    klick(l.liste(), 1, -1);
    EXPECT_FALSE(l.Item(2));
    // Each click toggled row 2 once, which makes two Change events.
    EXPECT_EQ(change.count(), 2);
    for (int i : {0, 4, -1, 1000})
        EXPECT_FALSE(l.Item(i)) << i;
    l.setItem(3, true);
    l.setItem(3, true);   // no change, no event
    l.setItem(9, true);   // ignored
    // Of the three setItem calls, only the first changed anything, which brings the count from 2
    // to 3.
    EXPECT_EQ(change.count(), 3);
    EXPECT_TRUE(l.Item(3));

    // After Clear the first new row is row 1 again.
    l.Clear();
    l.AddItem(QStringLiteral("Cellar"), 1, Kanaele);
    EXPECT_EQ(l.ItemCount(), 1);
    // Row 1 is the new "Cellar" row, and it starts unticked.
    EXPECT_FALSE(l.Item(1));
    l.setItem(1, true);
    EXPECT_TRUE(l.Item(1));
    EXPECT_EQ(l.liste()->name(0), QStringLiteral("Cellar"));
}

TEST_F(Haekchenlisten, CurvesLabelsButtonsAndBounds)
{
    CL_Kurven k;
    // With this Init, the all and none buttons get the German captions checked below.
    k.Init(1000, QStringLiteral("Logger"), QStringLiteral("Kurven"));
    k.resize(500, 240);
    k.show();
    EXPECT_EQ(k.btn_all->text(), QStringLiteral("alle a&ktivieren"));
    EXPECT_EQ(k.btn_none->text(), QStringLiteral("alle &deaktivieren"));
    EXPECT_EQ(k.Caption(), QStringLiteral("Logger"));
    QSignalSpy change(&k, &CL_Kurven::Change);
    k.AddItem(QStringLiteral("Hall 1"), 3, Kanaele);
    k.AddItem(QStringLiteral("Hall 2"), 0, Kanaele);

    EXPECT_EQ(k.Loggercount(), 2);
    EXPECT_EQ(k.Kurvencount(1), 3);
    // A count of 0 still gives one curve, and a logger that does not exist reports 0 curves.
    EXPECT_EQ(k.Kurvencount(2), 1);
    EXPECT_EQ(k.Kurvencount(3), 0);
    EXPECT_EQ(k.KurvenName(1, 2), QStringLiteral("Humidity"));
    // Logger 2 has one curve, so asking for its curve 2 gives an empty name, just as logger 0
    // gives no name.
    EXPECT_EQ(k.KurvenName(2, 2), QString());
    EXPECT_EQ(k.LoggerName(2), QStringLiteral("Hall 2"));
    EXPECT_EQ(k.LoggerName(0), QString());
    EXPECT_FALSE(k.ItemSelected());

    // The logger label ticks the whole row when its first box is clear, and
    // clears it when the first box is ticked.
    k.setItem(1, 2, true);
    // Only curve 2 is ticked, so the first box is clear and the whole row gets ticked; the next
    // click sees the first box ticked and clears the row.
    klick(k.liste(), 0, -1);
    EXPECT_TRUE(k.Item(1, 1) && k.Item(1, 2) && k.Item(1, 3));
    klick(k.liste(), 0, -1);
    EXPECT_FALSE(k.Item(1, 1) || k.Item(1, 2) || k.Item(1, 3));
    // The setItem call and the two label clicks make the three Change events.
    EXPECT_EQ(change.count(), 3);

    QTest::mouseClick(k.btn_all, Qt::LeftButton);
    EXPECT_TRUE(k.Item(2, 1) && k.Item(1, 3));
    QTest::mouseClick(k.btn_none, Qt::LeftButton);
    EXPECT_FALSE(k.ItemSelected());
    for (auto [l, c] : {std::pair{3, 1}, {1, 0}, {0, 1}, {1, 4}})
        EXPECT_FALSE(k.Item(l, c)) << l << "," << c;
    k.setItem(1, 0, true);   // ignored
    k.setItem(3, 1, true);
    // Curve 0 and logger 3 do not exist, so both setItem calls leave everything clear.
    EXPECT_FALSE(k.ItemSelected());
}

TEST_F(Haekchenlisten, TheAllAndNoneButtonsFollowTheTicks)
{
    CL_Kurven k;
    k.resize(500, 240);
    k.show();
    k.AddItem(QStringLiteral("Hall 1"), 2, Kanaele);
    k.AddItem(QStringLiteral("Hall 2"), 1, Kanaele);
    struct Schritt
    {
        const char *was;
        std::function<void()> tun;
        bool alleSichtbar, alleAn, keineAn;
    };
    // All is enabled while some box is clear, and none while some box is ticked. Single-select
    // hides all and disables it, and an empty list disables both buttons.
    const Schritt schritte[] = {
        {"nothing ticked", [] {}, true, true, false},
        {"one ticked", [&] { klick(k.liste(), 0, 1); }, true, true, true},
        {"all ticked", [&] { QTest::mouseClick(k.btn_all, Qt::LeftButton); }, true, false, true},
        {"one cleared", [&] { k.setItem(2, 1, false); }, true, true, true},
        {"none ticked", [&] { QTest::mouseClick(k.btn_none, Qt::LeftButton); }, true, true, false},
        {"single select, none ticked", [&] { k.setSingleSelect(true); }, false, false, false},
        {"single select, one ticked", [&] { klick(k.liste(), 1, 0); }, false, false, true},
        {"cleared again", [&] { klick(k.liste(), 1, 0); }, false, false, false},
        {"many again, rows added", [&] {
             k.setSingleSelect(false);
             k.AddItem(QStringLiteral("Hall 3"), 1, Kanaele);
         }, true, true, false},
        {"an empty list", [&] { k.Clear(); }, true, false, false},
    };
    // The steps run in order on the same widget, so each step starts from the state the previous
    // one left.
    for (const Schritt &s : schritte) {
        s.tun();
        EXPECT_EQ(k.btn_all->isVisible(), s.alleSichtbar) << s.was;
        EXPECT_EQ(k.btn_all->isEnabled(), s.alleAn) << s.was;
        EXPECT_EQ(k.btn_none->isEnabled(), s.keineAn) << s.was;
    }
}

TEST_F(Haekchenlisten, SingleSelectKeepsOneCurveAcrossLoggers)
{
    CL_Kurven k;
    k.resize(500, 240);
    k.show();
    k.setItem(1, 1, true);   // no rows yet: nothing happens
    k.AddItem(QStringLiteral("Hall 1"), 3, Kanaele);
    // Now that Hall 1 exists, the same call ticks its first curve.
    k.setItem(1, 1, true);
    k.setSingleSelect(true);
    k.AddItem(QStringLiteral("Hall 2"), 2, Kanaele);
    EXPECT_FALSE(k.Item(2, 1));   // new boxes start clear
    EXPECT_FALSE(k.btn_all->isEnabled());

    // Entry 1 of row 1 is curve 2 of logger 2; ticking it in single-select clears the curve ticked
    // on logger 1.
    klick(k.liste(), 1, 1);
    EXPECT_TRUE(k.Item(2, 2));
    EXPECT_FALSE(k.Item(1, 1));
    klick(k.liste(), 0, -1);   // a logger label does nothing now
    EXPECT_FALSE(k.Item(1, 1) || k.Item(1, 2) || k.Item(1, 3));
    EXPECT_TRUE(k.Item(2, 2));
    // setItem also keeps single-select, so ticking a curve of logger 1 clears the tick on logger
    // 2.
    k.setItem(1, 3, true);
    EXPECT_FALSE(k.Item(2, 2));
    EXPECT_TRUE(k.SingleSelect());
}

TEST_F(Haekchenlisten, ALongListLaysOutOnlyWhatItHolds)
{
    // Every channel of many windows: rows are drawn, not built as widgets.
    CL_Kurven k;
    k.resize(600, 300);
    k.show();
    for (int i = 0; i < 5000; ++i)
        k.AddItem(QStringLiteral("Logger %1").arg(i + 1), 10,
                  QStringList{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10"});
    // 5000 loggers with 10 curves each produce only a handful of child widgets.
    EXPECT_LT(k.findChildren<QWidget *>().size(), 20);
    // Pending events are processed so the scroll range covers all rows before its maximum is read.
    QCoreApplication::processEvents();
    k.liste()->verticalScrollBar()->setValue(k.liste()->verticalScrollBar()->maximum());
    const QRect letzte = k.liste()->rechteck(4999, 9);
    // After scrolling to the end, the last entry lies inside the visible area, so clicking it hits
    // the entry.
    EXPECT_TRUE(k.liste()->viewport()->rect().contains(letzte.center()));
    klick(k.liste(), 4999, 9);
    // The zero-based row 4999 and entry 9 are logger 5000 and curve 10.
    EXPECT_TRUE(k.Item(5000, 10));
    EXPECT_EQ(k.Kurvencount(5000), 10);
}

} // namespace
