// What logger, function and diagram documents of a workspace offer a
// report: a function table and its statistics keep the function's failure
// markers apart from the logger's error codes, and a diagram lists each
// source document once.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsTabelle.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/Statistik.h"
#include "print/BerichtQuellen.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <gtest/gtest.h>

namespace {

// A two-channel logger with three records one minute apart. The second record of channel 0 holds
// an error code, and the third holds 1e307. Members are declared in this order so that ctx exists
// before arbeit is built from it.
struct Quellen : ::testing::Test
{
    TestMeldungen meldungen;
    Kontext ctx;
    Arbeitsbereich arbeit{ctx};
    LoggerModell logger;

    Quellen()
    {
        ctx.meldungen = &meldungen;
        logger.setzeKanalzahl(2);
        logger.ID = 0x23000009;
        logger.ProgVersion = 52;
        logger.P_LoggerTyp = QStringLiteral("TX-20");
        logger.LoggerBezeichner = true;
        logger.kanal[0].Bezeichner = QStringLiteral("Cold room");
        logger.kanal[0].EinheitText = QStringLiteral("°C");
        logger.kanal[0].DP = 1;
        logger.kanal[1].EinheitText = QStringLiteral("%rH");
        logger.kanal[1].IDText = QStringLiteral("23000010");
        // As the checks below show, this makes 2 series and 3 records from 45658.5 at a 60 s
        // cycle, so record 2 lies at 45658.5 + 2/1440.
        EXPECT_TRUE(logger.daten.anlegen(2, 3, 45658.5, 60));
        logger.daten.setzeWert(0, 0, 21.5);
        logger.daten.setzeWert(0, 1, 16400);   // an error code
        // The statistics below count this value as an error as well, giving channel 0 two errors.
        logger.daten.setzeWert(0, 2, 1e307);
    }
};

TEST_F(Quellen, LoggerTableShowsErrorCodesAsTheWindowDoes)
{
    // The third argument is the caption, which the header uses as the name.
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, QStringLiteral("TX-20 23000009"));
    ASSERT_TRUE(q.istTabelle());
    const BerichtTabelle &t = *q.tabelle;
    EXPECT_EQ(t.datensaetze(), 3);
    EXPECT_EQ(t.serien(), 2);
    EXPECT_EQ(t.kopf(0), (QStringList{QStringLiteral("Cold room"), QStringLiteral("[°C]")}));
    EXPECT_EQ(t.wert(0, 0), QStringLiteral("21,5"));
    EXPECT_EQ(t.wert(1, 0), ctx.FehlerWort());   // no bus library here: its error word
    EXPECT_DOUBLE_EQ(t.zeit(2), 45658.5 + 2 / 1440.0);
    // The header: name falls back to the caption, the identity label, the grids.
    EXPECT_EQ(q.kopf.MyName, QStringLiteral("TX-20 23000009"));
    // The logger's ID is shown as hex digits, followed by channel 1's IDText.
    EXPECT_EQ(q.kopf.idText, QStringLiteral("23000009 - 23000010"));
    EXPECT_DOUBLE_EQ(q.kopf.ProgVersion, 52);
    ASSERT_FALSE(q.kopf.einstellungen.isEmpty());
    EXPECT_EQ(q.kopf.einstellungen[0].size(), 3);   // caption and two channels
    EXPECT_FALSE(q.kopf.info.isEmpty());

    // The statistics of a range: the error codes counted apart.
    ASSERT_TRUE(q.statistik);
    // Range 0 to 2 covers all three records. Row 0 is the head row.
    const QVector<QStringList> st = q.statistik(0, 2);
    ASSERT_EQ(st.size(), 3);   // head row and two series
    EXPECT_EQ(st[0], QVector<QStringList>::value_type(statistik::kopfZeile(ctx)));
    EXPECT_EQ(st[1][statistik::SpName], QStringLiteral("Cold room"));
    EXPECT_EQ(st[1][statistik::SpAnzahl], QStringLiteral("1"));
    EXPECT_EQ(st[1][statistik::SpFehler], QStringLiteral("2"));
    EXPECT_EQ(st[1][statistik::SpMin], QStringLiteral("21,5 °C"));
    // Records 1 and 2 of channel 0 hold only the error code and 1e307, so no valid value remains.
    EXPECT_EQ(q.statistik(1, 2)[1][statistik::SpAnzahl], QStringLiteral("0"));

    // Without designations: the unit is the only heading line.
    logger.LoggerBezeichner = false;
    // With LoggerBezeichner false and an empty caption, channel 1's heading is only its bracketed
    // unit.
    EXPECT_EQ(berichtquellen::logger(ctx, logger, QString()).tabelle->kopf(1), QStringList{QStringLiteral("[%rH]")});
}

TEST_F(Quellen, FunctionTableUsesTheFunctionMarkersNotTheLoggerRule)
{
    const int slot = arbeit.neuerFunktionsSlot();
    FunktionsFensterModell f(ctx, arbeit, slot);
    // The model is registered in its slot here, and the slot is closed at the end, before f leaves
    // scope.
    arbeit.setzeFunktion(slot, &f);
    f.MyName = QStringLiteral("Dew point");
    FunktionsSerie s;
    s.name = QStringLiteral("Td");
    s.einheit = QStringLiteral("°C");
    s.dp = 1;
    // For a logger 16400 is an error code, but here it is an ordinary value. RechenfehlerMarker(3)
    // is a function failure marker.
    s.werte = {16400, arithmetik::RechenfehlerMarker(3), 7.25};
    DateiKopf kopf;
    kopf.Start = 45658.5;
    kopf.Zyklus = 60;
    f.datenUebernehmen(kopf, {45658.5, 45658.5 + 1 / 1440.0, 45658.5 + 2 / 1440.0}, {s});
    const BerichtQuelle q = berichtquellen::funktion(ctx, f);
    ASSERT_EQ(q.art, BerichtQuelle::Funktion);
    const BerichtTabelle &t = *q.tabelle;
    EXPECT_EQ(t.wert(0, 0), QStringLiteral("16400,0"));                     // a value, not an error code
    EXPECT_EQ(t.wert(1, 0), FunktionsMarkerText(ctx, arithmetik::RechenfehlerMarker(3)));   // as the window's table
    // 7.25 shown with one decimal place in the German locale becomes 7,3.
    EXPECT_EQ(t.wert(2, 0), QStringLiteral("7,3"));
    EXPECT_EQ(t.kopf(0), (QStringList{QStringLiteral("Td"), QStringLiteral("[°C]")}));
    EXPECT_EQ(q.kopf.MyName, QStringLiteral("Dew point"));
    EXPECT_EQ(q.kopf.art, BerichtKopf::Art::Funktion);
    // Its statistics: 16400 is a value, the marker an error.
    const QStringList st = q.statistik(0, 2).value(1);
    ASSERT_EQ(st.size(), statistik::SpaltenZahl);
    // Two valid values (16400 and 7.25) and one error (the marker).
    EXPECT_EQ(st[statistik::SpAnzahl], QStringLiteral("2"));
    EXPECT_EQ(st[statistik::SpFehler], QStringLiteral("1"));
    EXPECT_EQ(st[statistik::SpMax], QStringLiteral("16400,0 °C"));
    arbeit.funktionSchliessen(slot);
}

TEST_F(Quellen, DiagramListsEachSourceWindowOnceInSeriesOrder)
{
    LoggerModell zweiter;
    zweiter.setzeKanalzahl(1);
    zweiter.ID = 0x24000001;
    // Data-file sessions in slots 1 to 5; two function slots.
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(arbeit.dateiSitzung(QStringLiteral("Logger %1").arg(i)), i);
    // Only slots 3 and 5 get logger models. The series below refer to them by slot number.
    arbeit.logger(3)->modell() = logger;
    arbeit.logger(5)->modell() = zweiter;
    arbeit.neuerFunktionsSlot();
    // The first call took slot 1, so this one yields slot 2.
    ASSERT_EQ(arbeit.neuerFunktionsSlot(), 2);
    FunktionsFensterModell f(ctx, arbeit, 2);
    f.caption = QStringLiteral("Function 2");
    arbeit.setzeFunktion(2, &f);
    TestDiagramm d;
    const QVector<double> x{1, 2}, y{1, 2};
    d.SeriesAdd(QStringLiteral("a"), DiagrammZiel::LoggerQuelle, 5, 1, 2, x, y, QStringLiteral("°C"), {}, false, 0, 0);
    d.SeriesAdd(QStringLiteral("b"), DiagrammZiel::LoggerQuelle, 3, 1, 2, x, y, QStringLiteral("°C"), {}, false, 0, 0);
    // Source 5 appears twice, so the list keeps it once at its first position: Logger 5, Logger 3,
    // then Function 2.
    d.SeriesAdd(QStringLiteral("c"), DiagrammZiel::LoggerQuelle, 5, 1, 2, x, y, QStringLiteral("%rH"), {}, false, 0, 0);
    d.SeriesAdd(QStringLiteral("d"), DiagrammZiel::FunktionsQuelle, 2, 1, 2, x, y, QStringLiteral("°C"), {}, false, 0, 0);
    const BerichtQuelle q = berichtquellen::diagramm(ctx, QStringLiteral("Week 3"), QStringLiteral("Diagram 1"), d,
                                                     arbeit, nullptr);
    EXPECT_EQ(q.art, BerichtQuelle::Diagramm);
    ASSERT_EQ(q.quellen.size(), 3);
    EXPECT_EQ(q.quellen[0].caption, QStringLiteral("Logger 5"));
    EXPECT_EQ(q.quellen[1].caption, QStringLiteral("Logger 3"));
    EXPECT_EQ(q.quellen[2].caption, QStringLiteral("Function 2"));
    EXPECT_EQ(q.quellen[2].art, BerichtKopf::Art::Funktion);
    // The second logger's ID 0x24000001 is shown as hex digits.
    EXPECT_EQ(q.quellen[0].idText, QStringLiteral("24000001"));
    arbeit.funktionSchliessen(2);
}

} // namespace
