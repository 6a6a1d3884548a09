// The families of IDs that a search offers as loggers.
#include "ablauf/LoggerFamilie.h"

#include <gtest/gtest.h>

TEST(LoggerFamilie, DigitsDecideWhatCountsAsALogger)
{
    struct Fall { quint32 id; bool logger, busmaster; };
    const Fall faelle[] = {
        {0x01200101, true, true},    // d3 = 2
        {0x02300412, true, true},    // d2 d3 = 23
        {0x01301004, false, false},  // a sensor module
        {0x03200611, true, true},
        {0x38100815, true, false},   // 381: modules with correction
        {0x98100001, true, false},
        {0x48100001, false, false},
        {0x23000009, false, false},
        {0x00000000, false, false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(LoggerFamilie(f.id), f.logger) << std::hex << f.id;
        EXPECT_EQ(BusmasterLoggerFamilie(f.id), f.busmaster) << std::hex << f.id;
    }
}
