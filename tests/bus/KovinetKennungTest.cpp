// Identity numbers: their text, channel IDs counted in decimal digits, and
// the families that count as loggers.
#include "bus/KovinetKennung.h"

#include <gtest/gtest.h>

TEST(KovinetKennung, TextAndChannelIdsCountInDecimalDigits)
{
    EXPECT_EQ(kv::IdText(0x01200101), QStringLiteral("01200101"));
    EXPECT_EQ(kv::IdText(int32_t(0x98100001u)), QStringLiteral("98100001"));
    struct Fall { uint32_t id; int kanal; uint32_t erwartet; };
    const Fall faelle[] = {
        {0x23000009, 1, 0x23000009},
        {0x23000009, 2, 0x23000010},   // carry into the next digit, never 2300000A
        {0x23000009, 3, 0x23000011},
        {0x23000010, 0, 0x23000009},   // one back
        {0x01299999, 2, 0x01300000},
        {0x98100815, 2, 0x98100816},   // above the 32-bit sign
        {0x99999999, 2, 0},            // leaves the eight digits
        {0x00000000, 0, 0},
        {0x0120000A, 2, 0},            // not a decimal serial number
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(uint32_t(kv::KanalId(int32_t(f.id), f.kanal)), f.erwartet) << std::hex << f.id << " " << f.kanal;
}

TEST(KovinetKennung, LoggerFamilies)
{
    struct Fall { uint32_t id; bool logger, busmaster; };
    const Fall faelle[] = {
        {0x01200101, true, true},    // d3 = 2
        {0x02300412, true, true},    // d2 d3 = 23
        {0x01301004, false, false},  // a sensor module
        {0x03200611, true, true},
        {0x38100815, true, false},   // 381: correction modules
        {0x98100001, true, false},
        {0x48100001, false, false},
        {0x23000009, false, false},
        {0x00000000, false, false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(kv::LoggerFamilie(int32_t(f.id)), f.logger) << std::hex << f.id;
        EXPECT_EQ(kv::BusmasterLoggerFamilie(int32_t(f.id)), f.busmaster) << std::hex << f.id;
    }
}
