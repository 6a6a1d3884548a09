/*
 * Unit tests for the logger data store, the channel-ID stepping and the channel model, run without
 * any bus. They check several things. Creating the data rejects bad series or record counts and
 * leaves it empty. Times come from start and cycle until one is set off that rule. Shortening
 * moves the stop time. Large raw values become fault values. Channel IDs count in decimal per hex
 * digit. The channel count stays in range while channel 0's address survives resizing.
 */
#include "logger/KanalKennung.h"
#include "logger/LoggerDaten.h"
#include "logger/LoggerModell.h"

#include <gtest/gtest.h>

// Each failing call follows a successful creation of two series, so the checks show that a
// rejected call discards the earlier data instead of keeping it.
TEST(LoggerDaten, AnlegenPrueftDieZahlenUndLaesstBeiFehlernNichtsStehen)
{
    LoggerDaten d;
    ASSERT_TRUE(d.anlegen(2, 3, 45000.0, 60));
    struct Fall { qint32 serien, datensaetze; };
    // The cases are a negative series count, eleven series and a negative record count; each must
    // fail and leave no series behind.
    for (Fall f : {Fall{-1, 10}, Fall{11, 10}, Fall{2, -5}}) {
        EXPECT_FALSE(d.anlegen(f.serien, f.datensaetze, 45000.0, 60)) << f.serien << " " << f.datensaetze;
        EXPECT_TRUE(d.leer());
        EXPECT_EQ(d.P_Daten_Serien(), 0);
        EXPECT_EQ(d.serie(0), nullptr);
    }
}

TEST(LoggerDaten, ZeitenAusStartUndZyklusBisEineZeitAbweicht)
{
    LoggerDaten d;
    // A million records at a 30 s cycle from day value 45000: record i lies at 45000 + i*30/86400,
    // so index 2 is start plus 60 s and index 999999 gives the stop time.
    ASSERT_TRUE(d.anlegen(10, 1000000, 45000.0, 30));
    EXPECT_TRUE(d.gleichabstaendig());
    EXPECT_DOUBLE_EQ(d.P_Daten_T(2), 45000.0 + 60.0 / 86400.0);
    EXPECT_DOUBLE_EQ(d.DatenStopp(), 45000.0 + 999999.0 * 30.0 / 86400.0);
    d.serie(9)[999999] = 12.5;
    EXPECT_EQ(d.P_Daten_Y(9, 999999), 12.5);
    EXPECT_EQ(d.P_Daten_Y(10, 0), 0.0);      // outside: 0, no access
    EXPECT_EQ(d.P_Daten_T(1000000), 0.0);

    // Setting the rule's own time keeps the compact form; another time does not.
    d.setzeZeit(5, d.P_Daten_T(5));
    EXPECT_TRUE(d.gleichabstaendig());
    // Setting a time off the rule drops the compact form, yet the other times still match the rule
    // (index 2 stays start plus 60 s) and the stop time now reads the value set.
    d.setzeZeit(999999, 46000.0);
    EXPECT_FALSE(d.gleichabstaendig());
    EXPECT_DOUBLE_EQ(d.P_Daten_T(2), 45000.0 + 60.0 / 86400.0);
    EXPECT_DOUBLE_EQ(d.DatenStopp(), 46000.0);

    // Shortening to three records puts the stop at index 2, start plus 60 s; a negative count
    // gives zero records, where stop equals start.
    d.kuerzen(3);
    EXPECT_EQ(d.P_Daten_Datensaetze(), 3);
    EXPECT_DOUBLE_EQ(d.DatenStopp(), 45000.0 + 60.0 / 86400.0);
    d.kuerzen(-1);
    EXPECT_EQ(d.P_Daten_Datensaetze(), 0);
    EXPECT_DOUBLE_EQ(d.DatenStopp(), d.DatenStart());
}

TEST(LoggerDaten, MessfehlerWerdenAlsFehlercodeGespeichert)
{
    // 100000007 is stored as 16359, and the stored form of 100000000 counts as a fault value; an
    // ordinary reading such as 16351.9 passes unchanged and is no fault.
    EXPECT_EQ(LoggerDaten::speicherwert(100000007.0), 16359.0);
    EXPECT_TRUE(LoggerDaten::istFehlerwert(LoggerDaten::speicherwert(100000000.0)));
    EXPECT_EQ(LoggerDaten::speicherwert(16351.9), 16351.9);
    EXPECT_FALSE(LoggerDaten::istFehlerwert(16351.9));
}

TEST(KanalKennung, KanalIdsZaehlenDezimalUeberDieNeun)
{
    // Each hex digit of an ID is read as one decimal digit, so stepping carries over 9: 0x23000009
    // + 1 is 0x23000010 and 0x19999999 + 1 is 0x20000000. Leaving the eight digits, going below
    // zero, or starting from a digit above 9 yields 0.
    struct Fall { quint32 id; int schritte; quint32 erwartet; };
    const Fall faelle[] = {
        {0x23000009u, 1, 0x23000010u},
        {0x23000009u, 2, 0x23000011u},
        {0x23000010u, -1, 0x23000009u},
        {0x19999999u, 1, 0x20000000u},
        {0x99999999u, 1, 0u},          // leaves the 8 digits
        {0x00000000u, -1, 0u},
        {0x2300000Au, 1, 0u},          // no decimal reading
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(kennung::weiter(f.id, f.schritte), f.erwartet) << kennung::text(f.id).toStdString();
    EXPECT_EQ(kennung::text(0x0012abcdu), QStringLiteral("0012ABCD"));

    LoggerModell m;
    m.ID = 0x23000009u;
    // KanalId(2) steps the base ID twice, the same result as weiter with two steps above.
    EXPECT_EQ(m.KanalId(2), 0x23000011u);
}

TEST(LoggerModell, KanalzahlNurImBereichUndAdresseDesErstenKanalsBleibt)
{
    LoggerModell m;
    ASSERT_TRUE(m.setzeKanalzahl(1));
    m.kanal[0].Adresse = 7;
    // Zero and eleven channels are refused; growing to three keeps channel 0's address 7 as base
    // address, sizes info to match and gives the new channels the designation "---".
    EXPECT_FALSE(m.setzeKanalzahl(0));
    EXPECT_FALSE(m.setzeKanalzahl(11));
    ASSERT_TRUE(m.setzeKanalzahl(3));
    EXPECT_EQ(m.P_Serien(), 3);
    EXPECT_EQ(m.info.size(), 3);
    EXPECT_EQ(m.P_Basisadresse(), 7);
    EXPECT_EQ(m.P_Bezeichner(1), QStringLiteral("---"));
    m.kanal[1].DP = 2;
    EXPECT_EQ(m.P_DezimalFormat(1), QStringLiteral("0.00"));
    EXPECT_EQ(LoggerModell::dezimalFormat(9), QStringLiteral("0"));
    // Once a file name is set, the base address is the fixed DateiAdresse rather than channel 0's
    // address.
    m.Filename = QStringLiteral("a.lx1");
    EXPECT_EQ(m.P_Basisadresse(), LoggerModell::DateiAdresse);
}
