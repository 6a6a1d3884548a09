#include "base/Zeitzone.h"

#include "support/TestUhr.h"

#include <gtest/gtest.h>

namespace {

Umstellungsregel regel(int monat, int wochentag, int nr, int stunde)
{
    Umstellungsregel r;
    r.wMonth = monat;
    r.wDayOfWeek = wochentag;
    r.wDay = nr;
    r.wHour = stunde;
    return r;
}

// Last Sunday of March 02:00 to last Sunday of October 03:00, one hour.
ZeitzonenInfo mitteleuropa()
{
    ZeitzonenInfo z;
    z.DaylightDate = regel(3, 0, 5, 2);
    z.StandardDate = regel(10, 0, 5, 3);
    z.DaylightBias = -60;
    z.stand = ZeitzonenInfo::Normalzeit;
    return z;
}

// Daylight time from the first Sunday of October to the first Sunday of April.
ZeitzonenInfo suedlich()
{
    ZeitzonenInfo z;
    z.DaylightDate = regel(10, 0, 1, 2);
    z.StandardDate = regel(4, 0, 1, 3);
    z.DaylightBias = -60;
    return z;
}

Datum d(int j, int m, int t, int h = 0, int mi = 0, int s = 0)
{
    return datum::aus(QDate(j, m, t), QTime(h, mi, s));
}

constexpr double Stunde = 1.0 / 24;

} // namespace

TEST(Zeitzone, SwitchOverDatesOfDayInMonthRules)
{
    struct Fall { Umstellungsregel r; int jahr; Datum erwartet; };
    const Fall faelle[] = {
        {regel(3, 0, 5, 2), 2024, d(2024, 3, 31, 2)},   // last Sunday, month ends on Sunday
        {regel(10, 0, 5, 3), 2024, d(2024, 10, 27, 3)},
        {regel(3, 0, 2, 2), 2024, d(2024, 3, 10, 2)},   // second Sunday (month starts on Friday)
        {regel(11, 0, 1, 2), 2024, d(2024, 11, 3, 2)},
        {regel(9, 0, 1, 0), 2024, d(2024, 9, 1)},       // the month starts on that very weekday
        {regel(9, 6, 4, 0), 2024, d(2024, 9, 28)},      // fourth Saturday
        {regel(2, 4, 5, 1), 2024, d(2024, 2, 29, 1)},   // last Thursday of a leap February
        {regel(12, 2, 5, 0), 2025, d(2025, 12, 30)},    // last Tuesday, from the year's end
        {regel(3, 0, 0, 2), 2024, 2 * Stunde},          // no day: only the time remains
        {regel(0, 0, 5, 2), 2024, 2 * Stunde},          // no month
    };
    for (const auto &f : faelle)
        EXPECT_NEAR(Zeitzone::Umstellungszeitpunkt(f.r, f.jahr), f.erwartet, 1e-9)
            << f.r.wMonth << "/" << f.r.wDay << " " << f.jahr;
}

TEST(Zeitzone, NorthernRuleAroundTheTransitionsOf2024)
{
    Zeitzone zz;
    zz.setzeInfo(mitteleuropa(), d(2024, 1, 1));
    const double sek = datum::Sekunde;
    struct Fall { Datum t; double ortsVersatz; double normalVersatz; };
    const Fall faelle[] = {
        {d(2024, 3, 31, 1, 59, 59), 0, 0},
        {d(2024, 3, 31, 2), Stunde, -Stunde},
        {d(2024, 7, 1, 12), Stunde, -Stunde},
        {d(2024, 10, 27, 2), Stunde, -Stunde},
        {d(2024, 10, 27, 2) + sek, 0, -Stunde},   // the hour in which only local times are daylight
        {d(2024, 10, 27, 4), 0, -Stunde},
        {d(2024, 10, 27, 4) + sek, 0, 0},
        {d(2024, 12, 24, 18), 0, 0},
        {d(2025, 3, 30, 2), Stunde, -Stunde},     // every conversion takes the rules of its own year
    };
    for (const auto &f : faelle) {
        EXPECT_NEAR(zz.ZuOrtszeit(f.t), f.t + f.ortsVersatz, 1e-9) << f.t;
        EXPECT_NEAR(zz.ZuNormalzeit(f.t), f.t + f.normalVersatz, 1e-9) << f.t;
    }
    EXPECT_NEAR(zz.SommerzeitBeginn, d(2025, 3, 30, 2), 1e-9);
    EXPECT_NEAR(zz.SommerzeitEnde, d(2025, 10, 26, 3), 1e-9);
}

TEST(Zeitzone, RoundTripHoldsExceptNextToTheTransitions)
{
    Zeitzone zz;
    zz.setzeInfo(mitteleuropa(), d(2024, 1, 1));
    int abweichend = 0;
    for (QDateTime q(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC); q.date().year() == 2024; q = q.addSecs(900)) {
        const Datum t = datum::aus(q);
        const Datum zurueck = zz.ZuNormalzeit(zz.ZuOrtszeit(t));
        if (std::abs(zurueck - t) > 1e-9) {
            ++abweichend;
            // Only standard times of 27 October after 02:00 up to 04:00 come back an hour early.
            EXPECT_GT(t, d(2024, 10, 27, 2)) << t;
            EXPECT_LE(t, d(2024, 10, 27, 4)) << t;
            EXPECT_NEAR(zurueck, t - Stunde, 1e-9);
        }
    }
    EXPECT_EQ(abweichend, 8);
}

TEST(Zeitzone, SouthernRuleConvertsJanuaryWithTheDaylightBias)
{
    Zeitzone zz;
    zz.setzeInfo(suedlich(), d(2024, 1, 1));
    struct Fall { Datum t; double versatz; };
    const Fall faelle[] = {
        {d(2024, 1, 15, 12), Stunde},
        {d(2024, 4, 7, 1, 59), Stunde},  // before the end (03:00 daylight = 02:00 standard)
        {d(2024, 4, 7, 2, 1), 0},
        {d(2024, 7, 1, 12), 0},
        {d(2024, 10, 6, 1, 59), 0},
        {d(2024, 10, 6, 2, 1), Stunde},
        {d(2024, 12, 31, 23), Stunde},
    };
    for (const auto &f : faelle) {
        EXPECT_NEAR(zz.ZuOrtszeit(f.t), f.t + f.versatz, 1e-9) << f.t;
        EXPECT_NEAR(zz.ZuNormalzeit(f.t), f.t - f.versatz, 1e-9) << f.t;
    }
    EXPECT_GT(zz.SommerzeitBeginn, zz.SommerzeitEnde);
}

TEST(Zeitzone, ReadingSetsTheOffsetInForceAndZonesWithoutDaylightSavingStayUnchanged)
{
    TestUhr uhr(d(2024, 7, 1, 12));
    ZeitzonenInfo info = mitteleuropa();
    info.stand = ZeitzonenInfo::Sommerzeit;
    Zeitzone zz(&uhr, [&info] { return info; });
    zz.ZeitzoneLesen();
    EXPECT_DOUBLE_EQ(zz.Sommerzeitversatz, -Stunde);
    EXPECT_NEAR(zz.SommerzeitBeginn, d(2024, 3, 31, 2), 1e-9);
    EXPECT_NEAR(zz.SommerzeitEnde, d(2024, 10, 27, 3), 1e-9);

    info.stand = ZeitzonenInfo::Normalzeit;
    zz.ZeitzoneLesen();
    EXPECT_DOUBLE_EQ(zz.Sommerzeitversatz, 0);

    // No rules (month 0), even with a daylight bias reported: nothing moves.
    info.DaylightDate.wMonth = 0;
    info.StandardDate.wMonth = 0;
    info.stand = ZeitzonenInfo::Sommerzeit;
    zz.ZeitzoneLesen();
    EXPECT_DOUBLE_EQ(zz.Sommerzeitversatz, 0);
    for (Datum t : {d(2024, 1, 1), d(2024, 7, 1, 12), d(2024, 10, 27, 2, 30)}) {
        EXPECT_DOUBLE_EQ(zz.ZuOrtszeit(t), t);
        EXPECT_DOUBLE_EQ(zz.ZuNormalzeit(t), t);
    }
}
