// The function window's model: adding, editing, deleting and renaming
// series, following new logger data, and its series in diagram windows.
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/Funktionsrechner.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <gtest/gtest.h>

using namespace arithmetik;

namespace {

// The window slot the test logger is registered in, and its first record's time counted in days.
// Records are 60 seconds apart.
constexpr int LoggerSlot = 3;
constexpr double Start = 45658.5;

// Fixture with a function window in slot 2, fed from a two-channel logger with ten records; its
// DatenGeaendert calls are counted.
struct FunktionsFenster : ::testing::Test
{
    TestMeldungen meldungen;
    Kontext ctx;
    LoggerModell logger;
    TestFensterzugang fenster;
    FunktionsFensterModell f{ctx, fenster, 2};
    int datenGeaendert = 0;

    FunktionsFenster()
    {
        ctx.meldungen = &meldungen;
        // temperature and humidity, ten records a minute apart
        logger.setzeKanalzahl(2);
        lies({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, {50, 52, 54, 56, 58, 60, 62, 64, 66, 68});
        fenster.logger[LoggerSlot] = {&logger, QStringLiteral("Logger 3")};
        fenster.funktionen[2] = &f;
        f.DatenGeaendert = [this](bool) { ++datenGeaendert; };
    }

    // A read-out: new values for both channels.
    void lies(const std::vector<double> &t, const std::vector<double> &rh, double start = Start)
    {
        // Replaces the logger data with two channels, as many records as t holds and a 60-second
        // cycle. rh must be at least as long as t.
        ASSERT_TRUE(logger.daten.anlegen(2, qint32(t.size()), start, 60));
        for (std::size_t i = 0; i < t.size(); ++i) {
            logger.daten.serie(0)[i] = t[i];
            logger.daten.serie(1)[i] = rh[i];
        }
    }

    // Adds a series whose sources all lie on LoggerSlot, with unit °C and the given decimals.
    // Resetting the error-value question lets this series ask again. Returns whether the window
    // accepted it.
    bool hinzu(int art, QVector<double> konstanten, QVector<int> kanaele, const QString &name, int dp = 1)
    {
        Funktionsrechner r(ctx);
        r.FunktionsArt = art;
        r.Konstanten = konstanten;
        r.QuellLogger = QVector<int>(kanaele.size(), LoggerSlot);
        r.QuellSerie = kanaele;
        r.FehlerwertFrageZuruecksetzen();
        return f.SeriesAdd(r, name, QStringLiteral("°C"), dp, r.QuellLogger);
    }

    TestDiagramm &neuesDiagramm()
    {
        const int slot = fenster.NeuesDiagrammFenster(QStringLiteral("D"));
        return *fenster.diagramme[slot];
    }
};

} // namespace

// The first series brings the logger's time axis: ten records with cycle 60, the tenth at Start +
// 9 × 60 / 86400 days. Scaling {1, 2} means offset, then factor, so record 3 gives 1 + 2 × 22 =
// 45.
TEST_F(FunktionsFenster, DieErsteSerieBringtDieZeitachseUndDieElfteWirdAbgelehnt)
{
    EXPECT_EQ(f.caption, QStringLiteral("Function 2"));
    ASSERT_TRUE(hinzu(Skalierung, {1, 2}, {1}, QStringLiteral("doubled")));
    EXPECT_EQ(f.P_Daten_Serien(), 1);
    EXPECT_EQ(f.P_Daten_Datensaetze(), 10);
    EXPECT_EQ(f.P_Daten_Zyklus(), 60);
    EXPECT_DOUBLE_EQ(f.P_Daten_T(1), Start);
    EXPECT_DOUBLE_EQ(f.P_Daten_T(10), Start + 9 * 60 / 86400.0);
    EXPECT_DOUBLE_EQ(f.P_Daten_Y(1, 3), 45);
    EXPECT_EQ(f.ZeitQuelle, LoggerSlot);
    EXPECT_TRUE(f.ungespeichert());
    const FunktionsDefinition &d = f.serie(0).def;
    EXPECT_EQ(d.art, Skalierung);
    EXPECT_EQ(d.quelle, QVector<int>{LoggerSlot});
    EXPECT_EQ(d.index, QVector<int>{1});
    EXPECT_EQ(d.quellCaption, QStringLiteral("Logger 3"));
    EXPECT_EQ(f.P_DezimalFormat(1), QStringLiteral("0.0"));

    for (int k = 2; k <= 10; ++k)
        ASSERT_TRUE(hinzu(Skalierung, {double(k), 1}, {1}, QStringLiteral("s%1").arg(k)));
    // Ten series is the limit: the eleventh is refused with message 802 and the count stays at 10.
    EXPECT_FALSE(hinzu(Skalierung, {0, 1}, {1}, QStringLiteral("eleven")));
    EXPECT_EQ(f.P_Daten_Serien(), 10);
    ASSERT_FALSE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(802));
}

TEST_F(FunktionsFenster, DieSerie2Von3LoeschenRuecktSerie3NachMitAllem)
{
    ASSERT_TRUE(hinzu(Skalierung, {0, 1}, {1}, QStringLiteral("one"), 0));
    ASSERT_TRUE(hinzu(Summierung, {1, 0}, {1}, QStringLiteral("two"), 1));
    ASSERT_TRUE(hinzu(Mittelwert, {2}, {2}, QStringLiteral("three"), 2));
    TestDiagramm &d = neuesDiagramm();
    ASSERT_TRUE(f.ZeigeDiagramm(1, 2));
    ASSERT_TRUE(f.ZeigeDiagramm(1, 3));

    // Series 3 moves into place 2 with its name, decimals, definition and values. Its mean over N
    // = 2 of humidity gives (50 + 52) / 2 = 51 at record 2.
    f.SeriesDelete({2});

    ASSERT_EQ(f.P_Daten_Serien(), 2);
    EXPECT_EQ(f.P_Daten_Messart(2), QStringLiteral("three"));
    EXPECT_EQ(f.serie(1).dp, 2);
    EXPECT_EQ(f.P_DezimalFormat(2), QStringLiteral("0.00"));
    EXPECT_EQ(f.serie(1).def.art, Mittelwert);
    EXPECT_EQ(f.serie(1).def.index, QVector<int>{2});
    EXPECT_DOUBLE_EQ(f.P_Daten_Y(2, 2), 51);
    EXPECT_TRUE(f.ungespeichert());
    // the diagram shows the former series 3 as series 2, the deleted one no more
    const auto gezeigt = d.serienVon(DiagrammZiel::FunktionsQuelle, 2);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].kanal, 2);
    EXPECT_EQ(gezeigt[0].messart, QStringLiteral("three"));
    EXPECT_FALSE(d.geschlossen);

    // deleting the rest leaves an empty window that counts as saved, and
    // the diagram that showed only its series closes
    f.SeriesDelete({1, 2});
    EXPECT_EQ(f.P_Daten_Serien(), 0);
    // An empty window has no time source, shown as -1.
    EXPECT_EQ(f.ZeitQuelle, -1);
    EXPECT_FALSE(f.ungespeichert());
    EXPECT_TRUE(d.geschlossen);
}

TEST_F(FunktionsFenster, ImDiagrammWerdenMarkerZuLueckenUndSchliessenNimmtDieSerienMit)
{
    // With No answered, the error value at humidity record 5 makes record 5 of the dew point a
    // marker, which the diagram shows as a gap.
    logger.daten.serie(1)[4] = 16360;   // an error value in the humidity
    meldungen.antworte(mb::No);
    ASSERT_TRUE(hinzu(Taupunktart, {}, {2, 1}, QStringLiteral("dew point")));
    ASSERT_TRUE(arithmetik::istFehlerwertMarker(f.P_Daten_Y(1, 5)));

    TestDiagramm &d = neuesDiagramm();
    TestDiagramm &andere = neuesDiagramm();
    ASSERT_TRUE(f.ZeigeDiagramm(1, 1));
    // The other diagram gets a logger series first, so it is not showing only function series when
    // they are removed.
    ASSERT_TRUE(andere.SeriesAdd(QStringLiteral("Logger 3"), DiagrammZiel::LoggerQuelle, LoggerSlot, 1, 10, f.zeit(),
                                 f.zeit(), QStringLiteral("°C"), QStringLiteral("t"), true, 0, 0));
    ASSERT_TRUE(f.ZeigeDiagramm(2, 1));
    const auto s = d.serienVon(DiagrammZiel::FunktionsQuelle, 2);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].quelle, f.caption);
    EXPECT_EQ(s[0].kanal, 1);
    EXPECT_EQ(s[0].einheit, QStringLiteral("°C"));
    EXPECT_EQ(s[0].y[4], DiagrammZiel::Luecke);
    // 9.2 is the dew point at 20 °C and 50 %rH, rounded to one decimal.
    EXPECT_NEAR(s[0].y[0], 9.2, 0.051);
    EXPECT_FALSE(s[0].alarm);
    EXPECT_TRUE(d.sichtbar);
    EXPECT_FALSE(d.gebuendelt);

    // Removing the window's series closes d, which held only them, and leaves the other diagram
    // open with its logger series.
    f.ausDiagrammenEntfernen();
    EXPECT_TRUE(d.geschlossen);
    EXPECT_FALSE(andere.geschlossen);
    EXPECT_TRUE(andere.serienVon(DiagrammZiel::FunktionsQuelle, 2).isEmpty());
    EXPECT_EQ(andere.serienVon(DiagrammZiel::LoggerQuelle, LoggerSlot).size(), 1);
}

TEST_F(FunktionsFenster, NeueLoggerdatenRechnenNurWasSieBraucht)
{
    ASSERT_TRUE(hinzu(Skalierung, {0, 1}, {1}, QStringLiteral("t")));
    ASSERT_TRUE(hinzu(Skalierung, {0, 1}, {2}, QStringLiteral("rh")));
    TestDiagramm &d = neuesDiagramm();
    ASSERT_TRUE(f.ZeigeDiagramm(1, 1));
    ASSERT_TRUE(f.ZeigeDiagramm(1, 2));
    const int vorher = datenGeaendert;

    // the same records, channel 2 changed: only series 2
    logger.daten.serie(1)[0] = 99;
    logger.daten.serie(0)[0] = -5;   // not announced: series 1 keeps its value
    // loggerDatenNeu only notes the changed channel. loggerSerienAuffrischen then recomputes just
    // the series that channel feeds, with one diagram update and one change signal.
    f.loggerDatenNeu(LoggerSlot, 2, logger.daten);
    EXPECT_EQ(f.P_Daten_Y(2, 1), 50);   // nothing before the refresh
    f.loggerSerienAuffrischen(LoggerSlot);
    EXPECT_EQ(f.P_Daten_Y(2, 1), 99);
    EXPECT_EQ(f.P_Daten_Y(1, 1), 20);
    EXPECT_EQ(d.aktualisierungen, 1);
    EXPECT_EQ(d.serienVon(DiagrammZiel::FunktionsQuelle, 2)[1].y[0], 99);
    EXPECT_EQ(datenGeaendert, vorher + 1);

    // a read-out with more records: every series, one update each, one refresh
    lies({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}, {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81},
         Start + 1);
    // With both channels announced, both series recompute: the count grows to 12 and the axis
    // moves to the new start. This gives two more updates but one signal.
    for (int kanal = 1; kanal <= 2; ++kanal)
        f.loggerDatenNeu(LoggerSlot, kanal, logger.daten);
    f.loggerSerienAuffrischen(LoggerSlot);
    EXPECT_EQ(f.P_Daten_Datensaetze(), 12);
    EXPECT_DOUBLE_EQ(f.P_Daten_T(1), Start + 1);
    EXPECT_EQ(f.P_Daten_Y(1, 12), 41);
    EXPECT_EQ(f.P_Daten_Y(2, 12), 81);
    EXPECT_EQ(d.aktualisierungen, 3);
    EXPECT_EQ(d.serienVon(DiagrammZiel::FunktionsQuelle, 2)[0].x.size(), 12);
    EXPECT_EQ(datenGeaendert, vorher + 2);

    // another window of the same slot (a different caption) is not the source
    fenster.logger[LoggerSlot].caption = QStringLiteral("Logger 4");
    logger.daten.serie(0)[0] = 1;
    f.loggerDatenNeu(LoggerSlot, 1, logger.daten);
    f.loggerSerienAuffrischen(LoggerSlot);
    EXPECT_EQ(f.P_Daten_Y(1, 1), 30);
}

TEST_F(FunktionsFenster, FensterAusDateiUndUmbenennen)
{
    FunktionsSerie s;
    s.name = QStringLiteral("from file");
    s.einheit = QStringLiteral("K");
    s.dp = 3;
    s.werte = {1, 2, 3};
    DateiKopf k;
    k.Zyklus = 60;
    k.Start = Start;
    // Data taken from a file has no definitions and no time source, so a logger update of the same
    // slot changes nothing.
    f.datenUebernehmen(k, {Start, Start + 1, Start + 2}, {s});
    EXPECT_FALSE(f.DefinitionenBekannt);
    EXPECT_EQ(f.P_Daten_Serien(), 1);
    EXPECT_EQ(f.P_Daten_Datensaetze(), 3);
    EXPECT_EQ(f.zeitQuelleOffen(), 0);
    // a file window does not follow any logger
    f.SeriesUpdate(LoggerSlot, {1, 2});
    EXPECT_EQ(f.P_Daten_Y(1, 3), 3);

    struct Fall { QString neu; bool angenommen; QString name; };
    const Fall faelle[] = {
        {QString(), false, f.MyName},
        {f.MyName, false, f.MyName},
        {QString(45, QLatin1Char('x')), true, QString(40, QLatin1Char('x'))},
    };
    for (const Fall &fall : faelle) {
        // The flag is cleared first, so only an accepted rename marks the window unsaved. Empty
        // and unchanged names are refused, and a 45-character name is cut to 40.
        f.setzeUngespeichert(false);
        EXPECT_EQ(f.Rename(fall.neu), fall.angenommen) << fall.neu.toStdString();
        EXPECT_EQ(f.MyName, fall.name);
        EXPECT_EQ(f.ungespeichert(), fall.angenommen);
    }
}
