// The main timer and Autoread: the runner on every tick while Autoread is on,
// and after a postponement not before five minutes have passed.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "base/Kontext.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

namespace {

struct TestTakt final : AutoreadTakt
{
    bool an = true;
    Datum verschoben = 0;
    int laeufe = 0;
    bool eingeschaltet() const override { return an; }
    Datum aufschub() const override { return verschoben; }
    void jobRunner() override { ++laeufe; }
    QString panelText() const override { return QStringLiteral("Autoread activated"); }
};

} // namespace

TEST(AutoreadTakt, ThePostponedRunnerWaitsFiveMinutes)
{
    TestUhr uhr(datum::aus(QDate(2025, 3, 10), QTime(8, 0)));
    Kontext ctx;
    ctx.uhr = &uhr;
    FensterListen listen;
    Hauptsteuerung steuerung(ctx, listen);
    TestTakt takt;
    steuerung.autoread = &takt;

    steuerung.TimerTick();
    EXPECT_EQ(takt.laeufe, 1);
    takt.an = false;
    steuerung.TimerTick();
    EXPECT_EQ(takt.laeufe, 1);

    takt.an = true;
    takt.verschoben = uhr.jetzt();
    uhr.vor(4 * 60 * 1000 + 59 * 1000);
    steuerung.TimerTick();
    EXPECT_EQ(takt.laeufe, 1);
    uhr.vor(1000);
    steuerung.TimerTick();
    EXPECT_EQ(takt.laeufe, 2);
    steuerung.PruefeMenues();
    EXPECT_EQ(steuerung.panel[5], QStringLiteral("Autoread activated"));
}
