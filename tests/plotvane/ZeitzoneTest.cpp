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
    Zeitzone::Regel zweiterSonntag{3, 0, 2, 2, 0, 0};
    EXPECT_NEAR(Zeitzone::Umstellungszeitpunkt(zweiterSonntag, 2024), ausDatumZeit(2024, 3, 10, 2), Eps);
    // a rule the day-in-month form does not describe keeps the date part 0
    Zeitzone::Regel ohne{3, 0, 0, 2, 0, 0};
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
    z.sommerDatum = {10, 0, 1, 2, 0, 0};    // first Sunday of October
    z.standardDatum = {4, 0, 1, 3, 0, 0};   // first Sunday of April
    z.sommerBias = -60;
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2024, 1, 15, 12)), ausDatumZeit(2024, 1, 15, 13), Eps);
    EXPECT_NEAR(z.ZuOrtszeit(ausDatumZeit(2024, 6, 15, 12)), ausDatumZeit(2024, 6, 15, 12), Eps);
    // a zone without rules shifts nothing, and absurd values pass unchanged
    const Zeitzone keine;
    EXPECT_EQ(keine.ZuOrtszeit(45000.5), 45000.5);
    EXPECT_EQ(Zeitzone::mitteleuropa().ZuOrtszeit(1e308), 1e308);
}

} // namespace plotvane
