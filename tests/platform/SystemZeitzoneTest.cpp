/*
 * Checks that ZeitzoneAus turns a Qt time zone, taken at a given instant, into yearly switch-over
 * rules, the two biases and the current state. It then checks that a Zeitzone given those rules
 * converts standard time to local time the way the Qt zone does, over a whole year. Rules are
 * compared as month, weekday, occurrence in the month and hour. The file also repeats the locale
 * table check of LocaleWerteAus.
 */
#include "app/Zeitzone.h"
#include "platform/SystemLocale.h"
#include "platform/SystemZeitzone.h"

#include <gtest/gtest.h>

namespace {

// Builds a UTC instant at noon by default; the hour parameter lets the year walk start at
// midnight.
QDateTime utc(int j, int m, int t, int h = 12)
{
    return QDateTime(QDate(j, m, t), QTime(h, 0), Qt::UTC);
}

// Expected rule as month, weekday (0 in every case here), occurrence in the month and hour;
// Berlin's switch on the last Sunday of March is expected as occurrence 5.
struct Regel { int monat, wochentag, nr, stunde; };

// Minutes are always expected to be zero, so every zone here switches on a whole hour. The zone
// name goes into each failure message.
void erwarteRegel(const Umstellungsregel &r, Regel e, const char *zone)
{
    EXPECT_EQ(r.wMonth, e.monat) << zone;
    EXPECT_EQ(r.wDayOfWeek, e.wochentag) << zone;
    EXPECT_EQ(r.wDay, e.nr) << zone;
    EXPECT_EQ(r.wHour, e.stunde) << zone;
    EXPECT_EQ(r.wMinute, 0) << zone;
}

} // namespace

TEST(SystemZeitzone, DerivesDayInMonthRulesFromTheZoneData)
{
    struct Fall { const char *zone; Regel beginn; Regel ende; int sommerBias; };
    const Fall faelle[] = {
        {"Europe/Berlin", {3, 0, 5, 2}, {10, 0, 5, 3}, -60},
        {"Europe/Dublin", {3, 0, 5, 1}, {10, 0, 5, 2}, -60},     // winter time flagged as the exception
        {"America/New_York", {3, 0, 2, 2}, {11, 0, 1, 2}, -60},
        {"Australia/Sydney", {10, 0, 1, 2}, {4, 0, 1, 3}, -60},
        {"Australia/Lord_Howe", {10, 0, 1, 2}, {4, 0, 1, 2}, -30},
    };
    for (const auto &f : faelle) {
        const QTimeZone zone(f.zone);
        ASSERT_TRUE(zone.isValid()) << f.zone;
        // Every zone is read at 1 July 2024. For Sydney that falls in standard time, so the rules
        // must be found whichever season the instant falls in.
        const ZeitzonenInfo info = ZeitzoneAus(zone, utc(2024, 7, 1));
        erwarteRegel(info.DaylightDate, f.beginn, f.zone);
        erwarteRegel(info.StandardDate, f.ende, f.zone);
        EXPECT_EQ(info.StandardBias, 0) << f.zone;
        // Standard bias is zero, and daylight bias is the extra offset as negative minutes: -60
        // for one hour, -30 for Lord Howe's half hour.
        EXPECT_EQ(info.DaylightBias, f.sommerBias) << f.zone;
    }
    EXPECT_EQ(ZeitzoneAus(QTimeZone("Europe/Berlin"), utc(2024, 7, 1)).stand, ZeitzonenInfo::Sommerzeit);
    EXPECT_EQ(ZeitzoneAus(QTimeZone("Europe/Berlin"), utc(2024, 1, 10)).stand, ZeitzonenInfo::Normalzeit);
    // Sydney is in daylight time in January, the season opposite to Berlin's.
    EXPECT_EQ(ZeitzoneAus(QTimeZone("Australia/Sydney"), utc(2024, 1, 10)).stand, ZeitzonenInfo::Sommerzeit);

    // Zones without daylight saving must report no switch-over rules.
    for (const char *ohne : {"UTC", "Asia/Tokyo", "Asia/Kolkata"}) {
        const ZeitzonenInfo info = ZeitzoneAus(QTimeZone(ohne), utc(2024, 7, 1));
        EXPECT_FALSE(info.hatSommerzeit()) << ohne;
    }
}

// The derived rules convert standard time to local time as the zone data do,
// except at the very instants of the switch-overs.
TEST(SystemZeitzone, ConversionsAgreeWithTheZoneOverAWholeYear)
{
    for (const char *name : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "America/Santiago"}) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        Zeitzone zz;
        zz.setzeInfo(ZeitzoneAus(zone, utc(2024, 6, 1)), datum::aus(QDate(2024, 6, 1)));
        ASSERT_TRUE(zz.info().hatSommerzeit()) << name;
        // Bias is in minutes with the sign opposite to the UTC offset, so -Bias*60 is the standard
        // offset in seconds; Berlin's Bias of -60 gives 3600.
        const int standard = -zz.info().Bias * 60;
        int verglichen = 0;
        // The walk starts half an hour past midnight and steps three hours, so every sample lies
        // on a half hour UTC and never on the whole-hour switch instants.
        for (QDateTime u = utc(2024, 1, 1, 0).addSecs(1800); u < utc(2024, 12, 31); u = u.addSecs(3 * 3600)) {
            const Datum normal = datum::aus(u.addSecs(standard));
            const QDateTime lokal = u.addSecs(zone.offsetFromUtc(u));
            // The expected local time is rebuilt as a UTC-labelled QDateTime, so datum::aus takes
            // its wall-clock fields with no further zone shift.
            ASSERT_NEAR(zz.ZuOrtszeit(normal), datum::aus(QDateTime(lokal.date(), lokal.time(), Qt::UTC)), 1e-9)
                << name << " " << u.toString(Qt::ISODate).toStdString();
            ++verglichen;
        }
        // About 364.5 days at eight samples a day give roughly 2920 comparisons, so a loop that
        // stopped early fails here.
        EXPECT_GT(verglichen, 2900);
    }
}

TEST(SystemLocale, DateOrderSeparatorsAndDecimal)
{
    struct Fall { const char *locale; int ordnung; const char *datum; const char *zeit; const char *dezimal; };
    const Fall faelle[] = {
        {"de_DE", 1, ".", ":", ","},
        {"en_US", 0, "/", ":", "."},
        {"en_GB", 1, "/", ":", "."},
        {"fr_FR", 1, "/", ":", ","},
        {"cs_CZ", 1, ".", ":", ","},
        {"sv_SE", 2, "-", ":", ","},
    };
    for (const auto &f : faelle) {
        const LocaleWerte w = LocaleWerteAus(QLocale(QString::fromLatin1(f.locale)));
        EXPECT_EQ(w.iDate, f.ordnung) << f.locale;
        EXPECT_EQ(w.sDate, QString::fromUtf8(f.datum)) << f.locale;
        EXPECT_EQ(w.sTime, QString::fromUtf8(f.zeit)) << f.locale;
        EXPECT_EQ(w.sDecimal, QString::fromUtf8(f.dezimal)) << f.locale;
    }
}
