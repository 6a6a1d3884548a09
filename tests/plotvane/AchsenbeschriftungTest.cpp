/*
 * Checks the axis labelling. berechneZeitachse picks a tick spacing, a label format, a title and
 * tick marks for a time range and a plot width. The spacing comes either automatically, from a
 * ladder of steps, or from a fixed grid unit and count, and labels can follow the local time of a
 * Zeitzone. berechneY2Abstand picks the right axis step and its decimals from the left grid. The
 * fixture uses German date formats and seven pixels per character, so which spacing fits depends
 * only on label length and plot width.
 */
#include "plotvane/Achsenbeschriftung.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plotvane {

using achsen::Zeitformat;
using pvdatum::ausDatumZeit;

namespace {
// One second as a fraction of a day, since times here are day numbers.
constexpr double Sek = 1.0 / 86400.0;

struct Beschriftung : ::testing::Test {
    pvdatum::Formate formate{QLocale(QLocale::German, QLocale::Germany)};
    // Builds a fresh input on every call from the current grid fields, so a test sets gridAuto,
    // gridEinheit and gridAnzahl before calling.
    achsen::Zeitachse rechne(double tmin, double tmax, double breite, const Zeitzone *zone = nullptr)
    {
        achsen::ZeitachsenEingabe e;
        e.tmin = tmin;
        e.tmax = tmax;
        e.plotBreite = breite;
        // A fixed width per character keeps label fitting independent of the fonts on the machine.
        e.textBreite = [](const QString &s) { return 7.0 * s.size(); };   // 7 pixels a character
        e.formate = &formate;
        e.zone = zone;
        e.gridAuto = gridAuto;
        e.gridEinheit = gridEinheit;
        e.gridAnzahl = gridAnzahl;
        return achsen::berechneZeitachse(e);
    }
    bool gridAuto = true;
    int gridEinheit = 0;
    double gridAnzahl = 1;
};
} // namespace

TEST_F(Beschriftung, LadderPicksSpacingFormatAndTitle)
{
    struct Fall {
        const char *name;
        double tmin, tmax, breite;
        double abstand;
        Zeitformat format;
        const char *titel;
        const char *ersteMarke;
    } faelle[] = {
        {"30 s, wide", ausDatumZeit(2024, 3, 12, 10), ausDatumZeit(2024, 3, 12, 10, 0, 30), 700, 5 * Sek,
         Zeitformat::LangeZeit, "12.03.2024", nullptr},
        {"30 s, narrow", ausDatumZeit(2024, 3, 12, 10), ausDatumZeit(2024, 3, 12, 10, 0, 30), 300, 10 * Sek,
         Zeitformat::LangeZeit, "12.03.2024", nullptr},
        {"22:00 to 04:00", ausDatumZeit(2024, 3, 12, 22), ausDatumZeit(2024, 3, 13, 4), 700, 2.0 / 24,
         Zeitformat::AllgemeinesDatum, "12.03.2024 - 13.03.2024", "12.03.2024 22:00"},
        {"3 days", ausDatumZeit(2024, 3, 11), ausDatumZeit(2024, 3, 14), 1600, 0.5, Zeitformat::AllgemeinesDatum,
         "11.03.2024 - 14.03.2024", "11.03.2024 00:00"},
        {"6 days", ausDatumZeit(2024, 3, 11), ausDatumZeit(2024, 3, 17), 800, 1.0, Zeitformat::KurzesDatum,
         "11.03.2024 - 17.03.2024", "11.03.2024"},
        {"2.5 months", ausDatumZeit(2024, 1, 15), ausDatumZeit(2024, 3, 31), 600, 30.0, Zeitformat::KurzesDatum,
         "Januar 2024 - März 2024", "01.02.2024"},
        {"one year, wide span", ausDatumZeit(2019, 5, 1), ausDatumZeit(2024, 3, 31), 300, 365.25,
         Zeitformat::KurzesDatum, "Mai 2019 - März 2024", "01.01.2018"},
    };
    // Each case checks the spacing to 1e-12 day, the format and the title, and keeps the number of
    // divisions between 2 and 20.
    for (const Fall &f : faelle) {
        const achsen::Zeitachse z = rechne(f.tmin, f.tmax, f.breite);
        ASSERT_TRUE(z.gesetzt) << f.name;
        EXPECT_NEAR(z.abstand, f.abstand, 1e-12) << f.name;
        EXPECT_EQ(z.format, f.format) << f.name;
        EXPECT_EQ(z.titel, QString::fromUtf8(f.titel)) << f.name;
        EXPECT_GE(z.anzahlD, 2) << f.name;
        EXPECT_LE(z.anzahlD, 20) << f.name;
        // The first mark is checked only where given. The year case expects 01.01.2018, before
        // data that start in May 2019, so marks may begin before tmin.
        if (f.ersteMarke) {
            ASSERT_FALSE(z.marken.isEmpty()) << f.name;
            EXPECT_EQ(z.marken.first().text, QLatin1String(f.ersteMarke)) << f.name;
        }
    }
}

TEST_F(Beschriftung, MonthAndYearStepsFallOnCalendarStarts)
{
    // From 15 January at 30-day spacing, the first mark is 1 February, the first month start
    // inside the range, and the next is 1 March.
    const achsen::Zeitachse monate = rechne(ausDatumZeit(2024, 1, 15), ausDatumZeit(2024, 3, 31), 600);
    ASSERT_GE(monate.marken.size(), 2);
    EXPECT_EQ(monate.marken[0].t, ausDatumZeit(2024, 2, 1));
    EXPECT_EQ(monate.marken[1].t, ausDatumZeit(2024, 3, 1));
    // year labels stay on 1 January across leap years
    const achsen::Zeitachse jahre = rechne(ausDatumZeit(2019, 5, 1), ausDatumZeit(2024, 3, 31), 300);
    // Each year label must start on 1 January, although 365.25-day steps would drift off it.
    for (const auto &m : jahre.marken)
        EXPECT_TRUE(m.text.startsWith(QLatin1String("01.01."))) << m.text.toStdString();
}

TEST_F(Beschriftung, FixedThreeHourGridOverTenDaysMakes52Labels)
{
    // gridEinheit 1 with count 3 gives a step of three hours, 0.125 day.
    gridAuto = false;
    gridEinheit = 1;
    gridAnzahl = 3;
    const achsen::Zeitachse z = rechne(ausDatumZeit(2024, 3, 1), ausDatumZeit(2024, 3, 11), 900);
    EXPECT_NEAR(z.abstand, 0.125, 1e-12);
    // 52 marks make 51 intervals of 0.125 day, which span 6.375 days, while anzahlD is 50.
    EXPECT_EQ(z.anzahlD, 50);
    ASSERT_EQ(z.marken.size(), 52);
    EXPECT_NEAR(z.marken.last().t - z.marken.first().t, 6.375, 1e-9);
    // a fractional or zero count becomes a whole number of at least 1
    gridAnzahl = 0.4;
    // A count of 0.4 becomes 1, so the step is one hour, 1/24 day.
    EXPECT_NEAR(rechne(ausDatumZeit(2024, 3, 1), ausDatumZeit(2024, 3, 2), 900).abstand, 1.0 / 24, 1e-12);
}

TEST_F(Beschriftung, TitleAndLabelsUseLocalTime)
{
    const Zeitzone z = Zeitzone::mitteleuropa();
    // 23:10 to 23:20 standard time is 00:10 to 00:20 local time of the next day
    const achsen::Zeitachse a = rechne(ausDatumZeit(2024, 7, 10, 23, 10), ausDatumZeit(2024, 7, 10, 23, 20), 700, &z);
    // The title follows the local date, 11.07.2024, not the standard-time date of 10 July.
    EXPECT_EQ(a.titel, QLatin1String("11.07.2024"));
    ASSERT_FALSE(a.marken.isEmpty());
    EXPECT_TRUE(a.marken.first().text.startsWith(QLatin1String("00:"))) << a.marken.first().text.toStdString();
    // with hours above two, labels move onto whole local hours
    const achsen::Zeitachse b = rechne(ausDatumZeit(2024, 7, 10), ausDatumZeit(2024, 7, 13), 1600, &z);
    ASSERT_FALSE(b.marken.isEmpty());
    EXPECT_TRUE(b.marken.first().text.endsWith(QLatin1String("00:00"))) << b.marken.first().text.toStdString();
    // Over these three days the mark list holds four more entries than there are divisions.
    EXPECT_EQ(b.marken.size(), b.anzahlD + 4);
    // an unset view does nothing
    EXPECT_FALSE(rechne(1e308, 1e308, 700).gesetzt);
}

// The left axis 0..10 with step 2 has five intervals. In automatic mode the right range divided by
// five maps to the expected step: 7/5 = 1.4 becomes 1, 0.014 becomes 0.01, and 400 becomes 200
// with -2 decimals. An empty range gives 0. In fixed mode the count itself is the step, with as
// many decimals as it carries: 0.1234567 gives 7. An empty range gives 0 decimals.
TEST(Y2Abstand, FollowsTheLeftGridOrTheFixedCount)
{
    struct Fall {
        bool autoY2;
        double rmin, rmax, anzahl;
        double abstand;
        int dezimalen;
    } faelle[] = {
        {true, 0, 7, 1, 1, 0},          // step 1.4
        {true, 0, 0.07, 1, 0.01, 2},    // step 0.014
        {true, 0, 2000, 1, 200, -2},    // step 400
        {true, 10, 10, 1, 0, 0},        // empty range
        {false, 0, 7, 0.25, 0.25, 2},
        {false, 0, 7, 0.1234567, 0.1234567, 7},
        {false, 5, 5, 0.25, 0.25, 0},
    };
    for (const Fall &f : faelle) {
        // the left axis: 0 .. 10 in 5 intervals of 2
        const achsen::Abstand a = achsen::berechneY2Abstand(true, f.rmin, f.rmax, 0, 10, 2, f.autoY2, f.anzahl);
        EXPECT_NEAR(a.abstand, f.abstand, 1e-12) << f.rmax << " " << f.anzahl;
        EXPECT_EQ(a.dezimalen, f.dezimalen) << f.rmax << " " << f.anzahl;
    }
    // With the first argument false the right axis gets step 0 and 0 decimals, whatever the range.
    const achsen::Abstand aus = achsen::berechneY2Abstand(false, 0, 7, 0, 10, 2, true, 1);
    EXPECT_EQ(aus.abstand, 0);
    EXPECT_EQ(aus.dezimalen, 0);
}

} // namespace plotvane
