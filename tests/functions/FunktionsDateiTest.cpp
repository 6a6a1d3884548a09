// Function files and the function window's table: saving and loading the
// series, Save As, a damaged file, and the texts the table shows.
#include "base/DateiDialog.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsDatei.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsTabelle.h"
#include "functions/Funktionsrechner.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace arithmetik;

namespace {

// Test double for the save dialog. It records each save request and hands out the queued answers
// in order, then an empty path; opening always yields nothing. Save As takes the empty path as a
// cancel.
class AntwortDialog final : public DateiDialog
{
public:
    QStringList oeffnen(const DateiDialogAuftrag &) override { return {}; }
    QString speichern(const DateiDialogAuftrag &a) override
    {
        auftraege.append(a);
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
    QStringList antworten;
    QList<DateiDialogAuftrag> auftraege;
};

// Fixture with a two-channel logger of six records, 300 seconds apart, registered in window slot 1
// as Logger 1. Channel 1 holds the error value 16360 at record 3, so series computed from it carry
// a marker there.
struct FunktionsDateiTest : ::testing::Test
{
    TestMeldungen meldungen;
    Kontext ctx;
    LoggerModell logger;
    TestFensterzugang fenster;
    QTemporaryDir ordner;

    FunktionsDateiTest()
    {
        ctx.meldungen = &meldungen;
        logger.setzeKanalzahl(2);
        logger.daten.anlegen(2, 6, 45658.5, 300);
        const double t[] = {20.04, 21, 16360, 23, 24, 25.55};
        const double rh[] = {50, 55, 60, 65, 70, 75};
        for (int i = 0; i < 6; ++i) {
            logger.daten.serie(0)[i] = t[i];
            logger.daten.serie(1)[i] = rh[i];
        }
        fenster.logger[1] = {&logger, QStringLiteral("Logger 1")};
    }

    // Fills a window with two series: a scaling of channel 1 to two decimals, and a dew point from
    // channels 2 and 1 to one decimal. It then adds a two-line comment and a new name, so a save
    // must carry umlauts, an empty unit and a newline.
    void fuelle(FunktionsFensterModell &f)
    {
        Funktionsrechner r(ctx);
        r.FunktionsArt = Skalierung;
        r.Konstanten = {0, 1};
        r.QuellLogger = {1};
        r.QuellSerie = {1};
        // Adding a series may ask once about error values; the answer No is queued before that
        // question comes.
        meldungen.antworte(mb::No);   // error values stay markers
        ASSERT_TRUE(f.SeriesAdd(r, QStringLiteral("Temperatur äöü"), QStringLiteral("°C"), 2, {1}));
        r.FunktionsArt = Taupunktart;
        r.Konstanten = {};
        r.QuellSerie = {2, 1};
        r.QuellLogger = {1, 1};
        meldungen.antworte(mb::No);
        ASSERT_TRUE(f.SeriesAdd(r, QStringLiteral("dew point"), QString(), 1, {1, 1}));
        f.P_DatenKommentar = QStringLiteral("two lines\nof comment");
        f.Rename(QStringLiteral("Climate"));
    }
};

} // namespace

// After a save, the window takes the path as its caption and counts as saved. A loaded window gets
// back names, units, decimals, times, comment and values, but not the definitions, so
// DefinitionenBekannt is false.
TEST_F(FunktionsDateiTest, SpeichernUndLadenGebenDieSerienZurueck)
{
    FunktionsFensterModell f(ctx, fenster, 1);
    fuelle(f);
    const QString pfad = ordner.filePath(QStringLiteral("klima.lx1"));
    FunktionsDatei datei(ctx, f);
    ASSERT_EQ(datei.FILE_DateiSpeichern(pfad), 0);
    EXPECT_FALSE(f.ungespeichert());
    EXPECT_EQ(f.caption, pfad);
    EXPECT_TRUE(f.P_Daten_Datei());

    FunktionsFensterModell g(ctx, fenster, 2);
    FunktionsDatei gelesen(ctx, g);
    ASSERT_TRUE(gelesen.DateiLaden(pfad));
    EXPECT_FALSE(g.DefinitionenBekannt);
    EXPECT_FALSE(g.ungespeichert());
    EXPECT_EQ(g.caption, pfad);
    EXPECT_EQ(g.MyName, QStringLiteral("Climate"));
    EXPECT_EQ(g.P_DatenKommentar, f.P_DatenKommentar);
    ASSERT_EQ(g.P_Daten_Serien(), 2);
    ASSERT_EQ(g.P_Daten_Datensaetze(), 6);
    EXPECT_EQ(g.P_Daten_Zyklus(), 300);
    // Times are compared to within 1e-9, while values must match exactly.
    for (qint32 i = 1; i <= 6; ++i)
        EXPECT_NEAR(g.P_Daten_T(i), f.P_Daten_T(i), 1e-9) << i;
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(g.P_Daten_Messart(s), f.P_Daten_Messart(s));
        EXPECT_EQ(g.P_Daten_Einheit(s), f.P_Daten_Einheit(s));
        EXPECT_EQ(g.serie(s - 1).dp, f.serie(s - 1).dp);
        for (qint32 i = 1; i <= 6; ++i)
            EXPECT_EQ(g.P_Daten_Y(s, i), f.P_Daten_Y(s, i)) << s << " " << i;
    }
    EXPECT_TRUE(istFehlerwertMarker(g.P_Daten_Y(1, 3)));

    // a file cut short is refused with its message and loads nothing
    QFile kurz(pfad);
    ASSERT_TRUE(kurz.open(QIODevice::ReadWrite));
    // With the file halved in length, loading must fail with exactly one message and leave the new
    // window without series.
    kurz.resize(kurz.size() / 2);
    kurz.close();
    FunktionsFensterModell h(ctx, fenster, 3);
    FunktionsDatei kaputt(ctx, h);
    meldungen.leeren();
    EXPECT_FALSE(kaputt.DateiLaden(pfad));
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(h.P_Daten_Serien(), 0);
}

TEST_F(FunktionsDateiTest, SpeichernUnterSchlaegtDenDateinamenVorUndMeidetOffeneDateien)
{
    FunktionsFensterModell f(ctx, fenster, 1);
    fuelle(f);
    const QString x = ordner.filePath(QStringLiteral("x.lx1"));
    const QString offen = ordner.filePath(QStringLiteral("offen.lx1"));
    FunktionsDatei datei(ctx, f);
    ASSERT_EQ(datei.FILE_DateiSpeichern(x), 0);

    AntwortDialog dialog;
    dialog.antworten = {offen, ordner.filePath(QStringLiteral("y.lx1"))};
    meldungen.leeren();
    // The callback reports the first answer as open. Message 728 is therefore shown and the dialog
    // is asked again, and the second answer is taken with result 0.
    const int r = datei.DateiSpeichernUnter(dialog, [&](const QString &p) { return p == offen; });
    EXPECT_EQ(r, 0);
    ASSERT_EQ(dialog.auftraege.size(), 2);
    // The first request proposes the current path without its extension, and its title is that
    // path followed by text 6.
    EXPECT_EQ(dialog.auftraege[0].dateiname, ordner.filePath(QStringLiteral("x")));   // x.lx1 proposes x
    EXPECT_EQ(dialog.auftraege[0].titel, x + QStringLiteral(": ") + ctx.Text(6));
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(728));
    EXPECT_EQ(f.Filename, ordner.filePath(QStringLiteral("y.lx1")));

    // cancelled: 2, the window as it was
    EXPECT_EQ(datei.DateiSpeichernUnter(dialog, {}), FunktionsDatei::Abgebrochen);
    // No answer is left, so the empty path cancels and the file name keeps its earlier value.
    EXPECT_EQ(f.Filename, ordner.filePath(QStringLiteral("y.lx1")));
}

// The table has five columns for two series: the series sit in columns 3 and 4, and column 0
// counts records from 1. A header gives the name and then the unit in brackets, or an empty line
// for no unit. Values use a decimal comma.
TEST_F(FunktionsDateiTest, DieTabelleZeigtWerteUndMarkerAlsText)
{
    FunktionsFensterModell f(ctx, fenster, 1);
    fuelle(f);
    FunktionsTabelle t(ctx, f);
    EXPECT_EQ(t.rowCount(), 6);
    EXPECT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.kopfZeilen(3), (QStringList{QStringLiteral("Temperatur äöü"), QStringLiteral("[°C]")}));
    EXPECT_EQ(t.kopfZeilen(4), (QStringList{QStringLiteral("dew point"), QString()}));
    EXPECT_EQ(t.zelle(0, 0), QStringLiteral("1"));
    EXPECT_EQ(t.zelle(0, 3), QStringLiteral("20,04"));
    EXPECT_EQ(t.zelle(5, 3), QStringLiteral("25,55"));
    // an error value of the logger shows the logger's error text (here without a bus library: the error word)
    EXPECT_EQ(t.zelle(2, 3), ctx.FehlerWort());
    // so does every other marker: the bus library's text of 16362 (test_cli compares it with the exports)
    EXPECT_EQ(t.wertText(1, RechenfehlerMarker(FehlerUeberlauf)), ctx.FehlerWort());
    EXPECT_EQ(t.wertText(1, KeinErgebnis), ctx.FehlerWort());
    // The widest candidates of column 3 include both the longest number and the error word, so a
    // width taken from them fits either.
    const QStringList breit = t.breitesteTexte(3);
    EXPECT_TRUE(breit.contains(QStringLiteral("25,55")));
    EXPECT_TRUE(breit.contains(ctx.FehlerWort()));
}
