#include "plotvane/Datumswert.h"
#include "plotvane/Zeitzone.h"

#include <gtest/gtest.h>

namespace plotvane {

using pvdatum::ausDatumZeit;

namespace {
constexpr double Stunde = 1.0 / 24.0;
constexpr double Eps = 1e-9;
} // namespace

TEST(Zeitzone, TransitionsOfTheCentralEuropeanRules)
{
    const Zeitzone z = Zeitzone::mitteleuropa();
    EXPECT_NEAR(z.SommerzeitBeginn(2024), ausDatumZeit(2024, 3, 31, 2), Eps);
    EXPECT_NEAR(z.SommerzeitEnde(2024), ausDatumZeit(2024, 10, 27, 3), Eps);
    // the n-th weekday form: second Sunday of March 2024 is the 10th
    Umstellungsregel zweiterSonntag;
    zweiterSonntag.wMonth = 3;
    zweiterSonntag.wDay = 2;
    zweiterSonntag.wHour = 2;
    EXPECT_NEAR(Zeitzone::Umstellungszeitpunkt(zweiterSonntag, 2024), ausDatumZeit(2024, 3, 10, 2), Eps);
    // a rule the day-in-month form does not describe keeps the date part 0
    Umstellungsregel ohne = zweiterSonntag;
    ohne.wDay = 0;
    EXPECT_NEAR(Zeitzone::Umstellungszeitpunkt(ohne, 2024), 2 * Stunde, Eps);
}

TEST(Zeitzone, ConversionWindowsAroundTheTransitions)
{
    const Zeitzone z = Zeitzone::mitteleuropa();
    struct Fall {
        double t, ort, normal;
    } faelle[] = {
        // standard time just before the start stays; from 02:00 on one hour is added
        {ausDatumZeit(2024, 3, 31, 1, 59), ausDatumZeit(2024, 3, 31, 1, 59), ausDatumZeit(2024, 3, 31, 1, 59)},
        {ausDatumZeit(2024, 3, 31, 2), ausDatumZeit(2024, 3, 31, 3), ausDatumZeit(2024, 3, 31, 1)},
        {ausDatumZeit(2024, 7, 1, 12), ausDatumZeit(2024, 7, 1, 13), ausDatumZeit(2024, 7, 1, 11)},
        // ZuOrtszeit ends at 02:00 standard, ZuNormalzeit at 04:00 local
        {ausDatumZeit(2024, 10, 27, 2), ausDatumZeit(2024, 10, 27, 3), ausDatumZeit(2024, 10, 27, 1)},
        {ausDatumZeit(2024, 10, 27, 3, 30), ausDatumZeit(2024, 10, 27, 3, 30), ausDatumZeit(2024, 10, 27, 2, 30)},
        {ausDatumZeit(2024, 12, 1, 12), ausDatumZeit(2024, 12, 1, 12), ausDatumZeit(2024, 12, 1, 12)},
    };
    for (const Fall &f : faelle) {
        EXPECT_NEAR(z.ZuOrtszeit(f.t), f.ort, Eps) << f.t;
        EXPECT_NEAR(z.ZuNormalzeit(f.t), f.normal, Eps) << f.t;
    }
}

TEST(Zeitzone, SouthernRuleUsesDaylightBiasInJanuary)
{
    Zeitzone z;
    z.info.DaylightDate.wMonth = 10;   // first Sunday of October, 02:00
    z.info.DaylightDate.wDay = 1;
    z.info.DaylightDate.wHour = 2;
    z.info.StandardDate.wMonth = 4;    // first Sunday of April, 03:00
    z.info.StandardDate.wDay = 1;
    z.info.StandardDate.wHour = 3;
    z.info.DaylightBias = -60;
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2024, 1, 15, 12)), ausDatumZeit(2024, 1, 15, 13), Eps);
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2024, 6, 15, 12)), ausDatumZeit(2024, 6, 15, 12), Eps);
    // a zone without rules shifts nothing, and absurd values pass unchanged
    const Zeitzone keine;
    EXPECT_EQ(keine.ZuOrtszeit(45000.5), 45000.5);
    EXPECT_EQ(Zeitzone::mitteleuropa().ZuOrtszeit(1e308), 1e308);
}


// The diagram takes its rules from the same derivation as the program: a zone
// whose daylight time the zone database flags the other way round (Ireland)
// still has its rules, and both convert alike.
TEST(Zeitzone, DublinHasRulesAndConvertsLikeTheProgram)
{
    const QTimeZone dublin("Europe/Dublin");
    ASSERT_TRUE(dublin.isValid());
    const Zeitzone z = Zeitzone::ausZone(dublin, 2026);
    ASSERT_TRUE(z.hatSommerzeit());
    const ZeitzonenInfo programm = zeit::ZeitzoneAus(dublin, QDateTime(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC));
    for (double t = ausDatumZeit(2026, 1, 1); t < ausDatumZeit(2026, 12, 31); t += 0.37) {
        EXPECT_EQ(z.ZuOrtszeit(t), zeit::ZuOrtszeit(programm, t)) << t;
        EXPECT_EQ(z.ZuNormalzeit(t), zeit::ZuNormalzeit(programm, t)) << t;
    }
    // summer: one hour ahead of the standard (winter) time
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2026, 7, 1, 12)), ausDatumZeit(2026, 7, 1, 13), Eps);
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2026, 12, 1, 12)), ausDatumZeit(2026, 12, 1, 12), Eps);
}

} // namespace plotvane
