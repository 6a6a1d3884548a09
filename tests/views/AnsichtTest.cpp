// Views without a widget: a workspace saved to a view file and restored in
// a fresh one on the simulator, and the restore's refusals, messages and
// range checks.
#include "AnsichtTestHilfe.h"

#include "ablauf/AusleseAblauf.h"
#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/Funktionsrechner.h"
#include "logger/LoggerSitzung.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"
#include "views/AnsichtWerte.h"
#include "views/Ansichtformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Two halted loggers on a level converter; each value is its record's number.
const char *Werkbank = R"({"latency": 0, "ports": [{"port": 3, "modules": [
    {"id": "01200301", "state": "halted", "recordingSince": "1d", "records": 300, "cycle": 60, "serialValues": true,
     "channels": [{"address": 1, "designation": "Cold store"}, {"designation": "Door"}]},
    {"id": "01200305", "state": "halted", "recordingSince": "2d", "records": 1000, "cycle": "2m", "serialValues": true,
     "channels": [{"address": 3, "designation": "Dispatch"}]}]}]})";

// One second as a fraction of a day, the unit of the times here; used as the tolerance for
// restored times.
constexpr double Sekunde = 1.0 / 86400;

// One run of the program: its context, connection, workspace and windows.
struct Lauf
{
    // Borrowed from the fixture, which shares one context among the runs of a test.
    Kontext &ctx;
    // Owned by the run; the constructor points ctx.verbindung at it and the destructor clears that
    // pointer, so a later run starts without a connection.
    std::unique_ptr<BusVerbindung> verbindung;
    Arbeitsbereich arbeit;
    TestAnsichtFenster fenster;
    TestVerbindungsliste liste;
    Ansichtformat format;

    explicit Lauf(Kontext &c)
        : ctx(c), verbindung(std::make_unique<BusVerbindung>(c)), arbeit((c.verbindung = verbindung.get(), c)),
          fenster(c, arbeit), liste(c), format(c, arbeit, fenster, &liste)
    {
        // The list knows one connection, named as the saved views name it, and makes it current.
        liste.liste[QStringLiteral("Werkstatt")] = {3, 6};
        liste.aktuell = QStringLiteral("Werkstatt");
    }
    // Clears the pointer so nothing reaches the destroyed connection through the shared context.
    ~Lauf() { ctx.verbindung = nullptr; }
};

// Each test gets a fresh temporary folder, a test clock, the simulated bus and a recording message
// sink, all wired into one context that several Lauf objects use in turn.
struct AnsichtTest : ::testing::Test
{
    QTemporaryDir ordner;
    TestUhr uhr{45658.5};
    // The simulator reads and advances the same test clock, so simulated time passes only through
    // uhr.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    Kontext ctx;

    AnsichtTest()
    {
        QString fehler;
        const auto s = sim::Szenario::ausJson(QByteArray(Werkbank), &fehler);
        // A scenario that fails to parse fails the test with the parser's message.
        EXPECT_TRUE(s.has_value()) << qPrintable(fehler);
        bus = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = bus.get();
    }

    QString pfad(const char *name) const { return ordner.filePath(QString::fromLatin1(name)); }

    // Logger 3 read out and saved: a data file of 1000 records, two minutes apart.
    QString datenDatei()
    {
        // Reads logger 3 into a fresh run and saves it; the run ends before returning, so only the
        // file remains.
        Lauf l(ctx);
        EXPECT_EQ(l.verbindung->OeffneAnschluss(3, 6, false), 0);
        AusleseAblauf ablauf(ctx);
        ablauf.ordner = ordner.path();
        // The read-out day is the whole day number of the test clock's time.
        ablauf.tag = std::floor(uhr.jetzt());
        // verbinden returns the workspace slot of the logger at address 3.
        const int slot = ablauf.verbinden(l.arbeit, 3);
        EXPECT_EQ(ablauf.lesen(*l.arbeit.logger(slot)), AusleseAblauf::Stand::Gelesen);
        QString datei, grund;
        EXPECT_TRUE(ablauf.speichern(*l.arbeit.logger(slot), datei, grund)) << qPrintable(grund);
        l.verbindung->SchliesseAnschluss();
        return datei;
    }

    void schreiben(const QString &datei, const QByteArray &text)
    {
        QFile f(datei);
        // Truncate keeps an earlier, longer view from leaving old lines behind the new text.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // The texts of all messages shown so far, in order, for comparison with expected lists.
    QStringList texte() const
    {
        QStringList l;
        for (const auto &m : meldungen.gezeigt)
            l << m.text;
        return l;
    }
};

} // namespace

TEST_F(AnsichtTest, AWorkspaceComesBackWithItsWindowsSeriesZoomAndLabelsAndItsLoggersConnectedAgain)
{
    const QString datei = datenDatei();
    const QString ansicht = pfad("werkstatt.osv");
    QVector<double> funktionswerte;
    {
        // The first run builds and saves the workspace; it ends at the closing brace, so the
        // restore below starts with nothing open and ctx.verbindung cleared.
        Lauf a(ctx);
        ASSERT_EQ(a.verbindung->OeffneAnschluss(3, 6, false), 0);
        AusleseAblauf ablauf(ctx);
        // Two live loggers, at addresses 1 and 3, are read out so their diagrams have data.
        const int kalt = ablauf.verbinden(a.arbeit, 1);
        const int versand = ablauf.verbinden(a.arbeit, 3);
        ASSERT_EQ(ablauf.lesen(*a.arbeit.logger(kalt)), AusleseAblauf::Stand::Gelesen);
        ASSERT_EQ(ablauf.lesen(*a.arbeit.logger(versand)), AusleseAblauf::Stand::Gelesen);
        const int d = a.arbeit.dateiOeffnen(datei);
        // The data file takes slot 3, after the two live loggers.
        ASSERT_EQ(d, 3);
        // A name with a semicolon and a blank, which must come back unchanged.
        a.arbeit.logger(d)->modell().MyName = QStringLiteral("Versand; Halle 2");

        // a function window: channel 1 of the cold store, scaled
        const int f = a.fenster.neueFunktion();
        FunktionsFensterModell &fm = *a.arbeit.funktion(f);
        Funktionsrechner r(ctx);
        // Scaling with constants 1.5 and 0.25 over series 1 of the cold store; its computed values
        // are kept for comparison after the restore.
        r.FunktionsArt = arithmetik::Skalierung;
        r.Konstanten = {1.5, 0.25};
        r.QuellLogger = {kalt};
        r.QuellSerie = {1};
        // The 2 passed here comes back as the series' dp after the restore.
        ASSERT_TRUE(fm.SeriesAdd(r, QStringLiteral("Viertel"), QStringLiteral("K"), 2, {kalt}));
        fm.MyName = QStringLiteral("Rechnung");
        funktionswerte = fm.serie(0).werte;

        // two diagrams: the cold store with its function; the data file zoomed, with labels
        const int d1 = a.fenster.neuesDiagramm(QStringLiteral("Kühlung"));
        // The logger channel and the function come back as groups 1 and 2 of this diagram.
        ASSERT_TRUE(a.arbeit.loggerZeigeDiagramm(kalt, d1, 1));
        ASSERT_TRUE(fm.ZeigeDiagramm(d1, 1));
        const int d2 = a.fenster.neuesDiagramm(QStringLiteral("Versand"));
        ASSERT_TRUE(a.arbeit.loggerZeigeDiagramm(d, d2, 1));
        AnsichtDiagramm &z = *a.fenster.diagramm(d2);
        const double t0 = a.arbeit.logger(d)->modell().daten.P_Daten_T(100);
        // Zoom from the time of record 100 over a quarter day, with values from 10.5 to 20.25; the
        // restore must give the same times to within one second.
        z.ZoomErweitert(1, t0, t0 + 0.25, 10.5, 20.25);
        ASSERT_TRUE(z.LabelAdd(1, 1, 5, QStringLiteral("Tür auf")));
        // A label text that contains '=' must come back whole.
        ASSERT_TRUE(z.LabelAdd(1, 1, 50, QStringLiteral("zu=wieder")));
        // Each call changes an option so the checks below can see it restored: cursor off, legend
        // and symbols on, toolbar hidden.
        z.ToggleCursor();
        z.ToggleLegende();
        z.SetSymbole(true);
        z.setShowToolbar(false);

        // Placements of the main, logger and diagram windows and the page of the second live
        // logger, all saved with the view.
        a.fenster.haupt = {AnsichtFenster::Normal, 150, 300, 12000, 9000};
        a.fenster.lageSetzen(AnsichtFenster::Art::Logger, kalt, {AnsichtFenster::Normal, 100, 200, 3000, 2000});
        a.fenster.lageSetzen(AnsichtFenster::Art::Diagramm, d2, {AnsichtFenster::Maximiert});
        a.fenster.tabSetzen(AnsichtFenster::Art::Logger, versand, 3);
        ASSERT_TRUE(a.format.AnsichtSchreiben(ansicht));
        a.verbindung->SchliesseAnschluss();
    }
    // Saving must show no message; any text shown is printed with the failure.
    ASSERT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(texte().join(QLatin1Char('\n')));

    // The program again: nothing open, no connection.
    Lauf b(ctx);
    // Stands in for the read-out the window would start: each live logger is read again on the
    // simulator.
    b.fenster.beimAuslesen = [&] {
        for (int slot : b.arbeit.liveLogger())
            AusleseAblauf(ctx).lesen(*b.arbeit.logger(slot));
    };
    meldungen.antworte(mb::Yes);   // read out now
    ASSERT_EQ(b.format.AnsichtLaden(ansicht), 0);
    // The restore asks exactly one question, answered Yes above, and then starts the read-out
    // once.
    EXPECT_EQ(texte(), QStringList{ctx.Text(Ansichtformat::TextAuslesen)});
    EXPECT_EQ(b.fenster.auslesenAufrufe, 1);
    // Both busy flags must be clear again once the restore returns.
    EXPECT_FALSE(ctx.flags.AnsichtLaedt);
    EXPECT_FALSE(ctx.flags.AnsichtVerbindet);

    // the loggers: two live ones connected again on the simulator, the data file
    EXPECT_TRUE(b.verbindung->AnschlussOffen);
    // The live loggers come back in slots 1 and 2 with addresses 1 and 3; the data file keeps slot
    // 3, its name and its saved state.
    EXPECT_EQ(b.arbeit.liveLogger(), (QList<int>{1, 2}));
    EXPECT_EQ(b.arbeit.logger(1)->adresse(), 1);
    EXPECT_EQ(b.arbeit.logger(2)->adresse(), 3);
    EXPECT_EQ(b.arbeit.logger(1)->titel().left(8), QStringLiteral("01200301"));
    // 300 records in logger 1 show that the read-out ran.
    EXPECT_EQ(b.arbeit.logger(1)->modell().daten.P_Daten_Datensaetze(), 300);
    EXPECT_EQ(b.arbeit.logger(3)->pfad(), datei);
    EXPECT_EQ(b.arbeit.logger(3)->name(), QStringLiteral("Versand; Halle 2"));
    EXPECT_FALSE(b.arbeit.logger(3)->ungespeichert());
    // The windows were shown as slots 1, 2 and 3 in that order.
    EXPECT_EQ(b.fenster.gezeigt, (QList<int>{1, 2, 3}));

    // the function window from its definition
    const FunktionsFensterModell *f = b.arbeit.funktion(1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->P_Daten_Serien(), 1);
    EXPECT_EQ(f->serie(0).name, QStringLiteral("Viertel"));
    EXPECT_EQ(f->serie(0).einheit, QStringLiteral("K"));
    EXPECT_EQ(f->serie(0).dp, 2);
    EXPECT_EQ(f->serie(0).def.konstanten, (QVector<double>{1.5, 0.25}));
    EXPECT_EQ(f->serie(0).werte, funktionswerte);
    EXPECT_EQ(f->MyName, QStringLiteral("Rechnung"));

    // the diagrams: curves from the right sources, zoom, options, labels
    const AnsichtDiagramm *d1 = b.fenster.diagramm(1);
    const AnsichtDiagramm *d2 = b.fenster.diagramm(2);
    ASSERT_TRUE(d1 && d2);
    EXPECT_EQ(d1->titel, QStringLiteral("Kühlung"));
    ASSERT_EQ(d1->NumGroups(), 2);
    // Group 1 shows logger 1 and group 2 function 1; this diagram is neither zoomed nor left
    // batched.
    EXPECT_EQ(d1->QuellFormArt(1, 1), DiagrammZiel::LoggerQuelle);
    EXPECT_EQ(d1->QuellModul(1, 1), 1);
    EXPECT_EQ(d1->QuellFormArt(2, 1), DiagrammZiel::FunktionsQuelle);
    EXPECT_EQ(d1->QuellModul(2, 1), 1);
    EXPECT_FALSE(d1->zoomX);
    EXPECT_FALSE(d1->IsBatched());

    EXPECT_EQ(d2->QuellModul(1, 1), 3);
    ASSERT_TRUE(d2->Zoomed(1));
    // The zoom is checked against record 100 of the reopened file, to within one second.
    const double t0 = b.arbeit.logger(3)->modell().daten.P_Daten_T(100);
    EXPECT_NEAR(d2->tmin, t0, Sekunde);
    EXPECT_NEAR(d2->tmax, t0 + 0.25, Sekunde);
    EXPECT_EQ(d2->ymin[0], 10.5);
    EXPECT_EQ(d2->ymax[0], 20.25);
    ASSERT_EQ(d2->LabelCount(), 2);
    EXPECT_EQ(d2->LabelText(1), QStringLiteral("Tür auf"));
    EXPECT_EQ(d2->LabelPoint(1), 5);
    EXPECT_EQ(d2->LabelText(2), QStringLiteral("zu=wieder"));
    EXPECT_EQ(d2->LabelPoint(2), 50);
    EXPECT_FALSE(d2->cursor);
    EXPECT_TRUE(d2->legende);
    EXPECT_TRUE(d2->symbole);
    EXPECT_FALSE(d2->toolbar);
    EXPECT_FALSE(d2->IsBatched());

    // the windows' placement and pages
    EXPECT_EQ(b.fenster.haupt.top, 150);
    EXPECT_EQ(b.fenster.haupt.width, 12000);
    const AnsichtFenster::Lage l = b.fenster.lage(AnsichtFenster::Art::Logger, 1);
    EXPECT_EQ(l.top, 100);
    EXPECT_EQ(l.height, 2000);
    EXPECT_EQ(b.fenster.lage(AnsichtFenster::Art::Diagramm, 2).zustand, AnsichtFenster::Maximiert);
    // The page saved for the second live logger.
    EXPECT_EQ(b.fenster.tab(AnsichtFenster::Art::Logger, 2), 3);
}

TEST_F(AnsichtTest, AnotherProgramTextOrAWindowThatWillNotCloseChangesNothing)
{
    const QString datei = datenDatei();
    Lauf l(ctx);
    ASSERT_EQ(l.arbeit.dateiOeffnen(datei), 1);
    const QString ansicht = pfad("a.osv");
    const char *programme[] = {"ostrani32bit", "OSTRANI32BIT", "Ostrani64bit", "Ostrani 32bit", ""};
    for (const char *programm : programme) {
        schreiben(ansicht, QByteArray("[MDI]\nProgram=") + programm + "\nState=2\nLoggerZahl=0\n");
        EXPECT_EQ(l.format.AnsichtLaden(ansicht), Ansichtformat::Fremd) << programm;
        EXPECT_NE(l.arbeit.logger(1), nullptr) << programm;
        EXPECT_EQ(l.fenster.haupt.zustand, AnsichtFenster::Normal) << programm;
        EXPECT_FALSE(ctx.flags.AnsichtLaedt);
    }
    EXPECT_EQ(l.format.AnsichtLaden(pfad("fehlt.osv")), Ansichtformat::Fremd);

    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=0\n");
    // verweigern makes the windows refuse to close, so the restore ends with NichtGeschlossen
    // without changing the workspace or showing a message.
    l.fenster.verweigern = true;
    EXPECT_EQ(l.format.AnsichtLaden(ansicht), Ansichtformat::NichtGeschlossen);
    EXPECT_NE(l.arbeit.logger(1), nullptr);
    EXPECT_FALSE(ctx.flags.AnsichtLaedt);
    EXPECT_FALSE(ctx.flags.AnsichtVerbindet);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(AnsichtTest, ADeletedConnectionIsReportedAndTheLoggerConnectsThroughTheCurrentOne)
{
    Lauf l(ctx);
    // The only connection is now Büro; the view names Werkstatt, which the list no longer holds.
    l.liste.liste.clear();
    l.liste.liste[QStringLiteral("Büro")] = {3, 6};
    l.liste.aktuell = QStringLiteral("Büro");
    const QString ansicht = pfad("a.osv");
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=2\n"
                       "[Logger1]\nSchnittstelle=1\nVerbindung=Werkstatt\nIndex=1\nDaten=0\n"
                       "[Logger2]\nSchnittstelle=3\nVerbindung=Werkstatt\nIndex=2\nDaten=0\n");
    ctx.flags.AnsichtVerbindet = false;
    // Runs inside the message call, so it checks that AnsichtVerbindet is set while the message is
    // up.
    meldungen.waehrendOffen = [&] { EXPECT_TRUE(ctx.flags.AnsichtVerbindet); };
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_EQ(texte(), QStringList{ctx.Text(Ansichtformat::TextVerbindungFehlt)});   // once, not per logger
    // The current connection stays Büro, and both loggers connect through it.
    EXPECT_EQ(l.liste.aktuell, QStringLiteral("Büro"));
    EXPECT_EQ(l.arbeit.liveLogger(), (QList<int>{1, 2}));
    EXPECT_FALSE(ctx.flags.AnsichtVerbindet);

    // a logger that does not answer is left out with its address; the others restore
    meldungen.leeren();
    // Cleared so the later messages are not checked against the flag.
    meldungen.waehrendOffen = nullptr;
    // Schnittstelle 7 matches no logger in the scenario; the message ends with that number.
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=2\n"
                       "[Logger1]\nSchnittstelle=7\nVerbindung=Büro\nIndex=1\n"
                       "[Logger2]\nSchnittstelle=3\nVerbindung=Büro\nIndex=2\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_EQ(texte(), QStringList{ctx.Text(729) + QStringLiteral(": ") + ctx.Text(911) + QStringLiteral(" 7")});
    EXPECT_EQ(l.arbeit.liveLogger(), QList<int>{1});
    // loggerSlots maps a view section number to its workspace slot: section 2 went to slot 1
    // because section 1 was left out.
    EXPECT_EQ(l.format.loggerSlots(), (QMap<int, int>{{2, 1}}));

    // no connection opens: the restore ends there, no diagram is tried
    meldungen.leeren();
    // With the list empty and the port closed, no connection can open.
    l.liste.liste.clear();
    l.verbindung->SchliesseAnschluss();
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n"
                       "[Logger1]\nSchnittstelle=3\nVerbindung=Büro\nIndex=1\n[Diagramm1]\nKurve1=1,1\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_EQ(texte(), QStringList{ctx.Text(Ansichtformat::TextVerbindungFehlt)});
    EXPECT_TRUE(l.arbeit.liveLogger().isEmpty());
    EXPECT_TRUE(l.format.diagrammSlots().isEmpty());
    EXPECT_FALSE(ctx.flags.AnsichtVerbindet);
}

TEST_F(AnsichtTest, AZoomBeyondTheDataEndsAtTheLastRecordAndAnUnzoomedTimeAxisShowsAllOfIt)
{
    const QString datei = datenDatei();
    Lauf l(ctx);
    const QString ansicht = pfad("z.osv");
    // the data: 1000 records two minutes apart
    ASSERT_EQ(l.arbeit.dateiOeffnen(datei), 1);
    const LoggerDaten &daten = l.arbeit.logger(1)->modell().daten;
    // First and last of the 1000 records; the table's ranges are in days.
    const double erste = daten.P_Daten_T(0), letzte = daten.P_Daten_T(999);
    // Zoom times are written in the context's date text, as a view file stores them.
    const auto text = [&](double t) { return ansicht::datumText(ctx, t).toUtf8(); };

    // Each case gives the saved zoom and Xall and the time range the diagram must end with.
    const struct
    {
        const char *fall;
        double xmin, xmax;
        const char *xall;
        double tmin, tmax;
    } faelle[] = {
        {"a day beyond the data", letzte + 3, letzte + 3.25, "0", letzte - 0.25, letzte},
        {"wider than the data", erste - 5, letzte + 5, "0", erste, letzte},
        {"inside the data", erste + 0.5, erste + 0.75, "0", erste + 0.5, erste + 0.75},
        {"the time axis unzoomed", erste + 0.5, erste + 0.75, "-1", erste, letzte},
    };
    for (const auto &f : faelle) {
        schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n"
                           "[Logger1]\nPfad=" + datei.toUtf8() + "\nIndex=1\n"
                           "[Diagramm1]\nKurve1=1,1\nXmin=" + text(f.xmin) + "\nXmax=" + text(f.xmax) +
                           "\nYmin1=2\nYmax1=4.5\nXall=" + f.xall + "\n");
        ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0) << f.fall;
        const AnsichtDiagramm *d = l.fenster.diagramm(1);
        ASSERT_NE(d, nullptr) << f.fall;
        EXPECT_NEAR(d->tmin, f.tmin, Sekunde) << f.fall;
        EXPECT_NEAR(d->tmax, f.tmax, Sekunde) << f.fall;
        // The value axis keeps its saved zoom in every case.
        EXPECT_EQ(d->ymin[0], 2) << f.fall;
        EXPECT_EQ(d->ymax[0], 4.5) << f.fall;
    }
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(texte().join(QLatin1Char('\n')));

    // the zoom of a value axis the diagram does not have (older files kept one) is left alone
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n"
                       "[Logger1]\nPfad=" + datei.toUtf8() + "\nIndex=1\n"
                       "[Diagramm1]\nKurve1=1,1\nXmin=" + text(erste + 0.5) + "\nXmax=" + text(erste + 0.75) +
                       "\nYmin1=2\nYmax1=4\nYmin2=1e+308\nYmax2=1e+308\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(texte().join(QLatin1Char('\n')));
    // zooms stays 1: the values for the second axis are not applied.
    EXPECT_EQ(l.fenster.diagramm(1)->zooms, 1);

    // a zoom text that is no date: 796, the diagram without the zoom
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n"
                       "[Logger1]\nPfad=" + datei.toUtf8() + "\nIndex=1\n"
                       "[Diagramm1]\nKurve1=1,1\nXmin=gestern\nXmax=heute\nYmin1=2\nYmax1=4\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_EQ(texte(), QStringList{ctx.Text(Ansichtformat::TextZoom)});
    EXPECT_EQ(l.fenster.diagramm(1)->zooms, 0);
}

TEST_F(AnsichtTest, LabelsAreRestoredUpToNinetyNine)
{
    const QString datei = datenDatei();
    Lauf l(ctx);
    const QString ansicht = pfad("l.osv");
    // For 0, -1 and 100 no label comes back; one label is still written for 0 and -1, so the count
    // alone decides.
    for (const int zahl : {1, 99, 100, 0, -1}) {
        QByteArray text = "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n[Logger1]\nPfad=" +
                          datei.toUtf8() + "\nIndex=1\n[Diagramm1]\nKurve1=1,1\nLcount=" + QByteArray::number(zahl) + "\n";
        for (int i = 1; i <= std::max(zahl, 1); ++i)
            text += QStringLiteral("Ltext%1=L%1\nLgroup%1=1\nLseries%1=1\nLpoint%1=%1\n").arg(i).toUtf8();
        schreiben(ansicht, text);
        ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
        EXPECT_EQ(l.fenster.diagramm(1)->LabelCount(), zahl >= 1 && zahl <= 99 ? zahl : 0) << zahl;
    }
    // labels that name no series or point are left out one by one
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=1\nDiagrammZahl=1\n[Logger1]\nPfad=" + datei.toUtf8() +
                           "\nIndex=1\n[Diagramm1]\nKurve1=1,1\nLcount=5\n"
                           "Ltext1=gut\nLgroup1=1\nLseries1=1\nLpoint1=3\n"
                           "Ltext2=Gruppe\nLgroup2=2\nLseries2=1\nLpoint2=3\n"
                           "Ltext3=Punkt\nLgroup3=1\nLseries3=1\nLpoint3=1000\n"
                           "Ltext4=\nLgroup4=1\nLseries4=1\nLpoint4=3\n"
                           "Ltext5=Zahl\nLgroup5=1\nLseries5=x\nLpoint5=3\n");
    // Of five labels only "gut" stays: group 2 does not exist, point 1000 is out of range for 1000
    // records, the text is empty and the series is not a number; none of these shows a message.
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    ASSERT_EQ(l.fenster.diagramm(1)->LabelCount(), 1);
    EXPECT_EQ(l.fenster.diagramm(1)->LabelText(1), QStringLiteral("gut"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(AnsichtTest, AMaximisedMainWindowStoresNoPlacementAndTheRestoreKeepsTheCurrentSize)
{
    Lauf l(ctx);
    l.fenster.haupt = {AnsichtFenster::Maximiert, 10, 20, 30, 40};
    const QString ansicht = pfad("m.osv");
    ASSERT_TRUE(l.format.AnsichtSchreiben(ansicht));
    ProfilDatei p;
    ASSERT_TRUE(p.laden(ansicht));
    // A maximised main window writes no placement keys: the MDI section holds exactly these seven,
    // in this order.
    EXPECT_EQ(p.schluessel(QStringLiteral("MDI")),
              (QVector<QString>{QStringLiteral("Version"), QStringLiteral("Program"), QStringLiteral("State"),
                                QStringLiteral("LoggerZahl"), QStringLiteral("Port"), QStringLiteral("FunktionenZahl"),
                                QStringLiteral("DiagrammZahl")}));
    // Maximiert is written as State 2.
    EXPECT_EQ(p.wert(QStringLiteral("MDI"), QStringLiteral("State")), QStringLiteral("2"));

    l.fenster.haupt = {AnsichtFenster::Normal, 1, 2, 3000, 4000};
    // The restore sets only the state and keeps the current placement 1, 2, 3000, 4000.
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    EXPECT_EQ(l.fenster.haupt.zustand, AnsichtFenster::Maximiert);
    EXPECT_EQ(l.fenster.haupt.width, 3000);
    EXPECT_EQ(l.fenster.haupt.top, 1);
}

TEST_F(AnsichtTest, ABadOrMissingSectionIsLeftOutAndReferencesStillFindTheirWindows)
{
    const QString datei = datenDatei();
    Lauf l(ctx);
    const QString ansicht = pfad("b.osv");
    const QByteArray d = datei.toUtf8();
    // Logger 1 is gone, logger 2 is the data file. Function 1 is broken,
    // function 2 restores into slot 1; diagram 1 names a channel out of
    // range, diagram 2 shows function section 2 and logger section 2.
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=3\nFunktionenZahl=2\nDiagrammZahl=2\n"
                       "[Logger1]\nPfad=" + ordner.filePath(QStringLiteral("weg.lx1")).toUtf8() + "\nIndex=1\n"
                       "[Logger2]\nPfad=" + d + "\nIndex=2\nName=Zwei\n"
                       "[Logger3]\nSchnittstelle=999\nIndex=3\n"
                       "[Funktionen1]\nFunktionszahl=1\nFunktion1=9\nIndex=1\n"
                       "[Funktionen2]\nName=F\nFunktionszahl=1\nFunktion1=0\nDP1=1\nBezeichner1=S\nEinheit1=U\n"
                       "KonstZahl1=2\nKonst1_1=1\nKonst1_2=2\nVarZahl1=1\nVarQuelle1_1=2\nVarIndex1_1=1\nIndex=2\n"
                       "[Diagramm1]\nKurve1=2,11\n"
                       "[Diagramm2]\nKurve1=2,1,1\nKurve2=2,1\nName=Beide\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    // Messages come in section order: the missing file by its path, then text 875 with the name of
    // each section left out.
    EXPECT_EQ(texte(), (QStringList{ordner.filePath(QStringLiteral("weg.lx1")) + QStringLiteral(": ") + ctx.Text(719),
                                     ctx.Text(875).arg(QStringLiteral("Logger3")),
                                     ctx.Text(875).arg(QStringLiteral("Funktionen1")),
                                     ctx.Text(875).arg(QStringLiteral("Diagramm1"))}));
    // Each slot map pairs a section number with its new slot; of each kind only section 2 came
    // back, into slot 1.
    EXPECT_EQ(l.format.loggerSlots(), (QMap<int, int>{{2, 1}}));
    EXPECT_EQ(l.format.funktionsSlots(), (QMap<int, int>{{2, 1}}));
    EXPECT_EQ(l.format.diagrammSlots(), (QMap<int, int>{{2, 1}}));
    ASSERT_NE(l.arbeit.funktion(1), nullptr);
    // VarQuelle 2 named logger section 2, which is now slot 1.
    EXPECT_EQ(l.arbeit.funktion(1)->serie(0).def.quelle, QVector<int>{1});
    const AnsichtDiagramm *z = l.fenster.diagramm(1);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->titel, QStringLiteral("Beide"));
    ASSERT_EQ(z->NumGroups(), 2);
    // Kurve1=2,1,1 came back as function section 2 and Kurve2=2,1 as logger section 2, both now
    // slot 1.
    EXPECT_EQ(z->QuellFormArt(1, 1), DiagrammZiel::FunktionsQuelle);
    EXPECT_EQ(z->QuellModul(1, 1), 1);
    EXPECT_EQ(z->QuellModul(2, 1), 1);
    EXPECT_EQ(l.arbeit.logger(1)->name(), QStringLiteral("Zwei"));

    // a function whose source did not come back: 794, the next one restores
    meldungen.leeren();
    schreiben(ansicht, "[MDI]\nProgram=Ostrani32bit\nLoggerZahl=2\nFunktionenZahl=2\n"
                       "[Logger1]\nPfad=" + ordner.filePath(QStringLiteral("weg.lx1")).toUtf8() + "\nIndex=1\n"
                       "[Logger2]\nPfad=" + d + "\nIndex=2\n"
                       "[Funktionen1]\nFunktionszahl=1\nFunktion1=0\nKonstZahl1=2\nKonst1_1=0\nKonst1_2=1\n"
                       "VarQuelle1_1=1\nIndex=1\n"
                       "[Funktionen2]\nFunktionszahl=1\nFunktion1=0\nKonstZahl1=2\nKonst1_1=0\nKonst1_2=1\n"
                       "VarQuelle1_1=2\nIndex=2\n");
    ASSERT_EQ(l.format.AnsichtLaden(ansicht), 0);
    // Function 1 depends on logger section 1, which is missing; its message follows the
    // missing-file message, and function 2 still takes slot 1.
    EXPECT_EQ(texte().value(1), ctx.Text(794));
    EXPECT_EQ(l.format.funktionsSlots(), (QMap<int, int>{{2, 1}}));
}

TEST_F(AnsichtTest, NumbersAndDatesFollowTheLocaleAndReadBackTheSame)
{
    Einstellungen e(ctx);
    ctx.einstellungen = &e;
    // Comma decimals and '/' as the date separator, so writing and reading both differ from the
    // defaults.
    e.LocaleDecimal = QStringLiteral(",");
    e.LocaleDateSeparator = QStringLiteral("/");
    e.LocaleDateOrder = 0;
    // Half a day plus 3723 seconds, that is 1:02:03 past the half day.
    const double t = 45658.5 + 3723 * Sekunde;
    EXPECT_EQ(ansicht::zahlText(ctx, -12.25), QStringLiteral("-12,25"));
    double x = 0;
    // Either decimal mark and surrounding blanks are read.
    for (const char *text : {"-12,25", "-12.25", " -12,25 "}) {
        EXPECT_TRUE(ansicht::zahlLesen(ctx, QString::fromLatin1(text), x)) << text;
        EXPECT_EQ(x, -12.25) << text;
    }
    // Empty, infinite, NaN, overflowing, hex, doubly separated and unit-suffixed texts are
    // refused.
    for (const char *text : {"", "inf", "nan", "1e999", "0x10", "1,2,3", "12 C"})
        EXPECT_FALSE(ansicht::zahlLesen(ctx, QString::fromLatin1(text), x)) << text;
    Datum d = 0;
    // A written date reads back within a tenth of a second.
    ASSERT_TRUE(ansicht::datumLesen(ctx, ansicht::datumText(ctx, t), d)) << qPrintable(ansicht::datumText(ctx, t));
    EXPECT_NEAR(d, t, Sekunde / 10);
    for (const char *text : {"", "12:00:00", "31/31/2025 10:00:00", "morgen"})
        EXPECT_FALSE(ansicht::datumLesen(ctx, QString::fromLatin1(text), d)) << text;
    // Cleared before the local Einstellungen goes out of scope.
    ctx.einstellungen = nullptr;
}

namespace {

// Answers the file dialogs from a script and keeps what they were asked.
struct SkriptDialog final : DateiDialog
{
    // Answers are used first in, first out; a missing or empty answer acts as a cancel.
    QStringList antworten;
    QList<DateiDialogAuftrag> auftraege;
    QStringList oeffnen(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        const QString p = antworten.isEmpty() ? QString() : antworten.takeFirst();
        // An open dialog gives an empty list for a cancel and one path otherwise.
        return p.isEmpty() ? QStringList{} : QStringList{p};
    }
    QString speichern(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
};

} // namespace

TEST_F(AnsichtTest, TheCommandsAskForTheFileRememberItsFolderAndSayWhatFailed)
{
    Einstellungen e(ctx);
    ctx.einstellungen = &e;
    e.ViewDirectory = ordner.path();
    Lauf l(ctx);
    SkriptDialog dialog;
    l.format.dialog = &dialog;

    // cancelled: nothing written, nothing said
    EXPECT_EQ(l.format.AnsichtSpeichern(), Ansichtformat::Abgebrochen);
    EXPECT_EQ(l.format.AnsichtOeffnen(), Ansichtformat::Abgebrochen);
    ASSERT_EQ(dialog.auftraege.size(), 2);
    EXPECT_EQ(dialog.auftraege[0].titel, ctx.Text(Ansichtformat::TextSpeichern));
    EXPECT_EQ(dialog.auftraege[1].titel, ctx.Text(Ansichtformat::TextOeffnen));
    EXPECT_EQ(dialog.auftraege[0].filter, ctx.Text(Ansichtformat::TextFilter));
    EXPECT_EQ(dialog.auftraege[0].ordner, ordner.path());

    // saved into another folder: that folder is the views' folder from now on
    QDir(ordner.path()).mkdir(QStringLiteral("neu"));
    const QString neu = ordner.filePath(QStringLiteral("neu/a.osv"));
    dialog.antworten = {neu};
    EXPECT_EQ(l.format.AnsichtSpeichern(), 0);
    EXPECT_TRUE(QFileInfo::exists(neu));
    // The views' folder follows the folder of the file just saved.
    EXPECT_EQ(e.ViewDirectory, ordner.filePath(QStringLiteral("neu")));

    // a folder that is not there: the error, titled Save View
    dialog.antworten = {ordner.filePath(QStringLiteral("fehlt/a.osv"))};
    EXPECT_EQ(l.format.AnsichtSpeichern(), Ansichtformat::Schreibfehler);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    // The message begins with the error word and code 75.
    EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.FehlerWort() + QStringLiteral("75: ")));
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(Ansichtformat::TextSpeichern));

    // not a view: 724, titled Open File
    meldungen.leeren();
    const QString fremd = ordner.filePath(QStringLiteral("fremd.osv"));
    schreiben(fremd, "[MDI]\nProgram=Anderes\n");
    dialog.antworten = {fremd};
    EXPECT_EQ(l.format.AnsichtOeffnen(), Ansichtformat::Fremd);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(Ansichtformat::TextFormat));
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(Ansichtformat::TextDateiOeffnen));
    // The folder of the chosen file is remembered even though the file was not a view.
    EXPECT_EQ(e.ViewDirectory, ordner.path());
    ctx.einstellungen = nullptr;
}
