/*
 * Checks that datum::aus counts days from 30 December 1899 with the time of day as the fraction,
 * and that datum::zuQDateTime restores the same date and time, also near midnight and for NaN.
 */
#include "zeit/Datum.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Datum, RoundTripsAcrossTheEpochAndMidnight)
{
    struct Fall { QDate d; QTime t; double erwartet; };
    // For 29 December 06:00 the value is -1.25: the whole part names the day, the fraction's size
    // gives the time.
    const Fall faelle[] = {
        {QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {QDate(1899, 12, 31), QTime(12, 0), 1.5},
        {QDate(1990, 1, 1), QTime(0, 0), 32874.0},
        {QDate(2024, 3, 31), QTime(2, 0), 45382.0 + 2.0 / 24},
        {QDate(1899, 12, 29), QTime(6, 0), -1.25},
    };
    for (const auto &f : faelle) {
        const Datum d = datum::aus(f.d, f.t);
        EXPECT_NEAR(d, f.erwartet, 1e-9) << f.d.toString().toStdString();
        const QDateTime zurueck = datum::zuQDateTime(d);
        EXPECT_EQ(zurueck.date(), f.d);
        EXPECT_EQ(zurueck.time(), f.t);
    }
    // 23:59:59.9996 rounds up to the next day, never to a time of 24:00.
    EXPECT_EQ(datum::zuQDateTime(45000.999999999).date(), QDate(2023, 3, 16));
    EXPECT_TRUE(datum::zuQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}
