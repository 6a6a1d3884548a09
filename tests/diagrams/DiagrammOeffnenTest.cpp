// The open-diagram dialog's logic and logger channels in diagrams: which
// windows offer curves, the proposed name, adding the ticked curves, and a
// diagram following new logger data.
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "diagrams/DiagrammOeffnen.h"
#include "diagrams/LoggerSerie.h"
#include "functions/Funktionsrechner.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <gtest/gtest.h>

namespace {

// Progress display that records instead of drawing: zeigen and schliessen flip offen, sichtbar
// reports it, setzeTitel keeps the last title and setzeWert appends every value in order, so a
// test can check the title and the exact sequence of values. cancel always answers false, so no
// run is ever cancelled.
class MerkFortschritt final : public Fortschritt
{
public:
    void zeigen() override { offen = true; }
    void schliessen() override { offen = false; }
    bool sichtbar() const override { return offen; }
    void setzeTitel(const QString &t) override { titel = t; }
    void setzeWert(int p) override { werte.append(p); }
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &) override {}
    void restOben(bool) override {}
    void setzeShowCancel(bool) override {}
    bool cancel() const override { return false; }
    void setzeCancel(bool) override {}
    void auffrischen() override {}
    bool offen = false;
    QString titel;
    QList<int> werte;
};

// Each test gets a fresh fixture. The constructor plugs the messages and progress members into
// ctx, so whatever the code under test shows or reports through the context lands in them.
struct DiagrammOeffnenTest : ::testing::Test
{
    TestMeldungen meldungen;
    MerkFortschritt fortschritt;
    Kontext ctx;
    TestFensterzugang fenster;
    LoggerModell a, b;

    DiagrammOeffnenTest()
    {
        ctx.meldungen = &meldungen;
        ctx.fortschritt = &fortschritt;
    }

    // Fills a model with kanaele channels and datensaetze records; kanaele must be at most 3, the
    // size of the unit and kind tables. With designations each channel is named "Room n",
    // otherwise its designation stays empty. IDText counts on from the channel index, so channel
    // index 0 gets 01200101. Each value is 20 plus channel index plus record index, e.g. channel
    // index 1, record 2 holds 23.
    static void fuelle(LoggerModell &m, int kanaele, int datensaetze, bool bezeichner)
    {
        m.setzeKanalzahl(kanaele);
        m.LoggerBezeichner = bezeichner;
        const char *einheit[] = {"°C", "%rH", "hPa"};
        const char *art[] = {"temperature", "relative humidity", "air pressure"};
        for (int k = 0; k < kanaele; ++k) {
            m.kanal[k].EinheitText = QString::fromUtf8(einheit[k]);
            m.kanal[k].MessartText = QString::fromLatin1(art[k]);
            m.kanal[k].Bezeichner = bezeichner ? QStringLiteral("Room %1").arg(k + 1) : QString();
            m.kanal[k].IDText = QStringLiteral("0120010%1").arg(k + 1);
        }
        m.daten.anlegen(kanaele, datensaetze, 45658.5, 60);
        for (int k = 0; k < kanaele; ++k)
            for (int i = 0; i < datensaetze; ++i)
                m.daten.serie(k)[i] = 20 + k + i;
    }
};

} // namespace

TEST_F(DiagrammOeffnenTest, EinLoggerfensterBenenntDasNeueDiagramm)
{
    fuelle(a, 2, 5, true);
    // A single window's proposal is built from its file name: the expected name keeps the drive
    // and the file name of this path and puts "..." for the folders in between.
    fenster.logger[1] = {&a, QStringLiteral("C:\\Daten\\Halle\\Nord\\messung.lx1")};
    DiagrammOeffnen d(ctx, fenster);
    d.laden();
    EXPECT_EQ(d.titel, ctx.Text(11));
    EXPECT_TRUE(d.nameEditierbar);
    EXPECT_EQ(d.name, QStringLiteral("Diagram C:\\...\\messung.lx1"));
    ASSERT_EQ(d.quellen.size(), 1);
    // With designations each curve reads "designation [unit]", one per channel, in channel order.
    EXPECT_EQ(d.quellen[0].kurven, (QStringList{QStringLiteral("Room 1 [°C]"), QStringLiteral("Room 2 [%rH]")}));
    EXPECT_TRUE(d.okAktiv);

    // a second window: the proposal is the next diagram number
    fuelle(b, 3, 4, false);
    fenster.logger[2] = {&b, QStringLiteral("Logger 2")};
    fenster.NeuesDiagrammFenster(QStringLiteral("one"));
    // laden is run again so the dialog sees the second logger window and the diagram window just
    // opened.
    d.laden();
    EXPECT_EQ(d.name, QStringLiteral("Diagram 2"));
    // a logger without designations offers every channel under its kind
    ASSERT_EQ(d.quellen.size(), 2);
    EXPECT_EQ(d.quellen[1].kurven.size(), 3);
    EXPECT_EQ(d.quellen[1].kurven[2], QStringLiteral("air pressure [hPa]"));
}

TEST_F(DiagrammOeffnenTest, OhneDatenKeinOkUndOhneHakenKeinFenster)
{
    // With zero records the window is registered but offers no source, so OK stays off.
    fuelle(a, 1, 0, true);
    fenster.logger[1] = {&a, QStringLiteral("Logger 1")};
    DiagrammOeffnen d(ctx, fenster);
    d.laden();
    EXPECT_TRUE(d.quellen.isEmpty());
    EXPECT_FALSE(d.okAktiv);

    // Refilled with records, the same window becomes a source once laden rebuilds the list.
    fuelle(a, 2, 5, true);
    d.laden();
    // ok takes one list of ticks per source, one flag per curve. With nothing ticked it returns 0,
    // and neither a diagram window nor the progress display is opened.
    EXPECT_EQ(d.ok({{false, false}}), 0);
    EXPECT_TRUE(fenster.neueDiagramme.isEmpty());
    EXPECT_FALSE(fortschritt.offen);
    EXPECT_TRUE(fortschritt.werte.isEmpty());
}

TEST_F(DiagrammOeffnenTest, OkFuegtDieAngehaktenKurvenGebuendeltHinzu)
{
    fuelle(a, 2, 5, true);
    fenster.logger[1] = {&a, QStringLiteral("Logger 1")};
    // A function window in slot 4 whose one curve is computed from series 1 of logger window 1.
    // SeriesAdd must succeed before the dialog can list it as a second source.
    FunktionsFensterModell f(ctx, fenster, 4);
    fenster.funktionen[4] = &f;
    Funktionsrechner r(ctx);
    r.FunktionsArt = 0;
    r.Konstanten = {0, 2};
    r.QuellLogger = {1};
    r.QuellSerie = {1};
    ASSERT_TRUE(f.SeriesAdd(r, QStringLiteral("double"), QStringLiteral("°C"), 1, {1}));

    DiagrammOeffnen d(ctx, fenster);
    d.laden();
    ASSERT_EQ(d.quellen.size(), 2);
    EXPECT_TRUE(d.quellen[1].funktion);
    EXPECT_EQ(d.quellen[1].kurven, QStringList{QStringLiteral("double [°C]")});
    EXPECT_EQ(d.name, QStringLiteral("Diagram 1"));   // two windows open: no window's name

    // Ticks the second curve of the logger source and the single function curve; the slot of the
    // new diagram window comes back.
    const int slot = d.ok({{false, true}, {true}});
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(fenster.neueDiagramme, QList<int>{1});
    TestDiagramm &z = *fenster.diagramme[1];
    EXPECT_EQ(z.titel, QStringLiteral("Diagram 1"));
    ASSERT_EQ(fenster.gezeigt.size(), 1);
    EXPECT_EQ(fenster.gezeigt[0].slot, 1);
    // The tick at index 1 of the logger source is shown as channel 2, so channels are counted from
    // 1.
    EXPECT_EQ(fenster.gezeigt[0].kanal, 2);
    EXPECT_EQ(z.serienVon(DiagrammZiel::FunktionsQuelle, 4).size(), 1);
    // batched while the curves arrived, drawn once afterwards
    EXPECT_FALSE(z.gebuendelt);
    EXPECT_EQ(z.zeichnungen, 1);
    EXPECT_TRUE(z.sichtbar);
    EXPECT_EQ(fortschritt.titel, ctx.Text(258) + QStringLiteral(": Diagram 1"));
    EXPECT_EQ(fortschritt.werte, (QList<int>{10, 54, 98}));
    EXPECT_FALSE(fortschritt.offen);

    // "Add Series" to diagram 1: its caption, not editable, the same window
    DiagrammOeffnen hinzu(ctx, fenster);
    // With DiagrammNeuOeffnen false and DiagrammIndex 1 the dialog adds to diagram 1 instead of
    // creating one.
    hinzu.DiagrammNeuOeffnen = false;
    hinzu.DiagrammIndex = 1;
    hinzu.laden();
    EXPECT_EQ(hinzu.titel, ctx.Text(12));
    EXPECT_FALSE(hinzu.nameEditierbar);
    EXPECT_EQ(hinzu.name, QStringLiteral("Diagram 1"));
    // Adding channel 1 returns the same slot, creates no further diagram window and adds a second
    // entry to gezeigt.
    EXPECT_EQ(hinzu.ok({{true, false}, {false}}), 1);
    EXPECT_EQ(fenster.neueDiagramme, QList<int>{1});
    EXPECT_EQ(fenster.gezeigt.size(), 2);
}

TEST_F(DiagrammOeffnenTest, LoggerkanaeleImDiagrammUndNeueDaten)
{
    fuelle(a, 2, 4, true);
    a.kanal[0].AnzeigeMin = -20;
    a.kanal[0].AnzeigeMax = 60;
    // The value 16360 stored at record 2 of channel index 0 comes out below as
    // DiagrammZiel::Luecke, between 21 and 23.
    a.daten.serie(0)[2] = 16360;
    // The title joins designation and ID with " - " and, when the model has a file name, only its
    // last path part. Without designations it is the ID alone.
    struct Fall { bool bezeichner; QString datei; QString titel; };
    const Fall faelle[] = {
        {true, QString(), QStringLiteral("Room 1 - 01200101")},
        {false, QString(), QStringLiteral("01200101")},
        {true, QStringLiteral("/daten/a.lx1"), QStringLiteral("Room 1 - 01200101 - a.lx1")},
    };
    for (const Fall &f : faelle) {
        a.LoggerBezeichner = f.bezeichner;
        a.Filename = f.datei;
        EXPECT_EQ(diagramme::LoggerSerienTitel(a, 1), f.titel);
    }
    a.Filename.clear();
    a.LoggerBezeichner = true;

    TestDiagramm z;
    // 7 is the source number the series are filed under, as serienVon reads it back. Channel 3 is
    // refused because the model has two channels.
    ASSERT_TRUE(diagramme::LoggerKanalZeigen(z, a, 7, 1));
    EXPECT_FALSE(diagramme::LoggerKanalZeigen(z, a, 7, 3));
    const auto s = z.serienVon(DiagrammZiel::LoggerQuelle, 7);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].kanal, 1);
    EXPECT_EQ(s[0].y, (QVector<double>{20, 21, DiagrammZiel::Luecke, 23}));
    EXPECT_EQ(s[0].messart, QStringLiteral("temperature"));
    // The display limits AnzeigeMin and AnzeigeMax of channel index 0 become the series' alarm
    // limits.
    EXPECT_TRUE(s[0].alarm);
    EXPECT_EQ(s[0].alarmMin, -20);
    EXPECT_EQ(s[0].alarmMax, 60);

    // new data: the shown channel follows, batched; another one is not shown
    a.daten.anlegen(2, 6, 45659.5, 60);
    EXPECT_TRUE(diagramme::LoggerKanalAktualisieren(z, 7, 1, a.daten));
    EXPECT_FALSE(diagramme::LoggerKanalAktualisieren(z, 7, 2, a.daten));
    EXPECT_TRUE(z.gebuendelt);
    EXPECT_EQ(z.serienVon(DiagrammZiel::LoggerQuelle, 7)[0].x.size(), 6);
    EXPECT_DOUBLE_EQ(z.serienVon(DiagrammZiel::LoggerQuelle, 7)[0].x[0], 45659.5);
}
