// Views in the main window: a logger window read out on the default
// scenario, a function window and a zoomed diagram with a label are saved,
// every window closes, and the view brings them back where they were, the
// logger connected and read out again. With OSTRANI_SCREENSHOTS=<folder>
// set, the test also takes a picture of the restored main window.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/AnsichtAnbindung.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsEingabe.h"
#include "functions/Funktionsrechner.h"
#include "functions/ui/frm_Funktion.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/ui/frm_Logger.h"
#include "plotvane/Diagram.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint16 Gewaechshaus = 2;   // temperature and humidity, a record every 5 minutes

// The connection list: one connection, the level converter on port 2.
class EineVerbindung final : public AnsichtVerbindung
{
public:
    // Wraps the test's bus connection and offers it under one fixed name.
    explicit EineVerbindung(BusVerbindung &v) : m_v(v) {}
    QString name() const override { return QStringLiteral("Gewächshaus"); }
    int port() const override { return 2; }
    // Only that one name is accepted; oeffnen returns the result of opening port 2, which the
    // tests expect to be 0.
    bool waehlen(const QString &n) override { return n == name(); }
    int oeffnen() override { return m_v.OeffneAnschluss(2, 6, false); }

private:
    BusVerbindung &m_v;
};

// The test clock comes first because simUhr reads and advances it and the simulated bus runs on
// simUhr; ctx comes before everything that takes it.
struct AnsichtFensterTest : ::testing::Test
{
    QTemporaryDir ordner;
    TestUhr uhr{45658.5};
    // The bus reads time from the test clock and moves it on by the milliseconds it waits, so
    // waiting costs no real time.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    Kontext ctx;
    BusVerbindung verbindung{ctx};
    EineVerbindung liste{verbindung};
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> logger;
    std::unique_ptr<KindFensterVerwaltung> kind;
    std::unique_ptr<AnsichtAnbindung> ansicht;

    AnsichtFensterTest()
    {
        // ctx must hold clock, messages, bus and connection before any window is built on it.
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        // Each manager takes those made before it, so the order is fixed; DiagrammeSchliessen can
        // be set only once kind exists.
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        logger = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        kind = std::make_unique<KindFensterVerwaltung>(ctx, listen, steuerung, *mdi, *logger);
        ansicht = std::make_unique<AnsichtAnbindung>(ctx, listen, steuerung, *mdi, *logger, *kind, &liste);
        logger->DiagrammeSchliessen = [this](int slot) { return kind->diagrammeSchliessen(slot); };
        mdi->BeschrifteHauptfenster();
        mdi->resize(1280, 800);
        mdi->show();
    }

    ~AnsichtFensterTest() override
    {
        // The load-time handler is cleared so closing prompts do not run it; the three queued No
        // answers serve prompts the closing windows may show.
        meldungen.waehrendOffen = nullptr;
        meldungen.antworte(mb::No);
        meldungen.antworte(mb::No);
        meldungen.antworte(mb::No);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        // Deferred deletes are sent so the windows are gone before the managers are dropped, in
        // the reverse of their creation.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ansicht.reset();
        kind.reset();
        logger.reset();
    }

    // Everything the logger of `slot` holds, read and handed on as the read-out does.
    void lies(int slot)
    {
        LoggerModell &m = arbeit.logger(slot)->modell();
        LoggerSpeicherLesen lesen(ctx, m);
        // Waiting is made a no-op so the read takes no time; Empfaenger passes the read data on to
        // the function and diagram windows through kind.
        lesen.Warten = [](double) {};
        lesen.Empfaenger = [this] { return kind->empfaenger(); };
        // The state is read first so P_LoggerStart and P_LoggerStopp bound the read to what was
        // recorded; datenGelesen then tells the window manager.
        arbeit.logger(slot)->steuerung().LeseLoggerZustand();
        Datum von = m.P_LoggerStart(), bis = m.P_LoggerStopp();
        ASSERT_TRUE(lesen.LLS_LeseLoggerspeicher(von, bis));
        logger->datenGelesen(slot);
    }
};

QMdiSubWindow *rahmen(QWidget *w)
{
    // A window in the MDI area has its QMdiSubWindow as parent; for any other widget the cast
    // yields null.
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

} // namespace

TEST_F(AnsichtFensterTest, TheWindowsComeBackWhereTheyWereWithTheirSeriesZoomAndLabels)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    const int l = logger->NeuesLoggerFenster(QStringLiteral("Greenhouse"), Gewaechshaus, false);
    ASSERT_EQ(l, 1);
    lies(l);
    const qint32 saetze = arbeit.logger(l)->modell().daten.P_Daten_Datensaetze();
    ASSERT_GT(saetze, 100);
    // The tab and this frame are set so the restored view can be checked against them.
    logger->fenster(l)->register_()->setCurrentIndex(2);
    rahmen(logger->fenster(l))->setGeometry(10, 20, 500, 400);

    // a mean of the temperature in a function window
    const int f = kind->NeuesFunktionsFenster(QString(), false);
    ASSERT_EQ(f, 1);
    FunktionsEingabe eingabe(ctx, *kind, kind->funktionsFenster(f)->modell());
    Funktionsrechner r(ctx);
    // ok returns 0 when the function is taken; its input names the logger window by caption,
    // channel 1.
    ASSERT_EQ(eingabe.ok(r, arithmetik::Mittelwert, {{listen.logger(l).fenster->caption(), 1}}, {QStringLiteral("12")},
                         QStringLiteral("Mittel"), QStringLiteral("°C"), 2, QStringLiteral("t")),
              0);

    // the temperature and its mean in a diagram, zoomed to a day, one label
    const int d = kind->NeuesDiagrammFenster(QStringLiteral("Gewächshaus"));
    ASSERT_TRUE(arbeit.loggerZeigeDiagramm(l, d, 1));
    ASSERT_TRUE(kind->funktionsFenster(f)->modell().ZeigeDiagramm(d, 1));
    frm_Diagramm *dia = kind->diagrammFenster(d);
    const LoggerDaten &daten = arbeit.logger(l)->modell().daten;
    // With a record every 5 minutes, t0 lies 300 records, 25 hours, before the last one; the zoom
    // covers one day from t0 (time counts in days) and values 5 to 30.
    const double t0 = daten.P_Daten_T(saetze - 300);
    ASSERT_TRUE(dia->ZoomErweitert(1, t0, t0 + 1, 5, 30));
    // The label sits on record saetze - 250, 50 records or 250 minutes after t0, so inside the
    // zoomed day.
    ASSERT_TRUE(dia->Diagram1->LabelAdd(1, 1, saetze - 250, QStringLiteral("Lüften")));
    rahmen(dia)->setGeometry(520, 20, 700, 500);
    // Kept to compare with the restored diagram.
    const double tmin = dia->Tmin(), tmax = dia->Tmax();

    const QString pfad = ordner.filePath(QStringLiteral("gewaechshaus.osv"));
    ASSERT_TRUE(ansicht->format().AnsichtSchreiben(pfad));
    // one unit, one value axis: the zoom of that axis only
    ProfilDatei datei;
    ASSERT_TRUE(datei.laden(pfad));
    // Ymin1 holds the zoom's lower value, 5.
    EXPECT_EQ(datei.wert(QStringLiteral("Diagramm1"), QStringLiteral("Ymin1")), QStringLiteral("5"));
    EXPECT_FALSE(datei.hat(QStringLiteral("Diagramm1"), QStringLiteral("Ymin2")));

    // Opened again: every window closes (without saving), the logger is read
    // out when the view asks, the windows come back.
    meldungen.waehrendOffen = [this] {
        // Only the read-out question gets Yes; every other question gets No.
        meldungen.antworte(meldungen.letzte().text == ctx.Text(Ansichtformat::TextAuslesen) ? mb::Yes : mb::No);
    };
    ansicht->Auslesen = [this] {
        for (int slot : arbeit.liveLogger())
            lies(slot);
    };
    // Cleared so gezeigt holds only what the load shows; none of it may be the zoom message.
    meldungen.leeren();
    ansicht->befehlLaden(pfad);
    QApplication::processEvents();
    // The flag is down again once the load has finished.
    EXPECT_FALSE(ctx.flags.AnsichtLaedt);
    for (const auto &m : meldungen.gezeigt)
        EXPECT_NE(m.text, ctx.Text(Ansichtformat::TextZoom));

    // Slot 1 is again the only live logger, and its record count matches the read before saving.
    ASSERT_EQ(arbeit.liveLogger(), QList<int>{1});
    frm_Logger *lf = logger->fenster(1);
    ASSERT_NE(lf, nullptr);
    EXPECT_EQ(arbeit.logger(1)->modell().daten.P_Daten_Datensaetze(), saetze);
    EXPECT_EQ(lf->register_()->currentIndex(), 2);
    EXPECT_EQ(rahmen(lf)->geometry(), QRect(10, 20, 500, 400));

    frm_Funktion *ff = kind->funktionsFenster(1);
    ASSERT_NE(ff, nullptr);
    ASSERT_EQ(ff->modell().P_Daten_Serien(), 1);
    EXPECT_EQ(ff->modell().serie(0).name, QStringLiteral("Mittel"));

    frm_Diagramm *nd = kind->diagrammFenster(1);
    ASSERT_NE(nd, nullptr);
    EXPECT_EQ(nd->MyName(), QStringLiteral("Gewächshaus"));
    EXPECT_EQ(nd->NumSeries(1), 2);
    EXPECT_TRUE(nd->Zoomed(1));
    // Tmin and Tmax count in days, so 1/86400 lets them differ by at most one second.
    EXPECT_NEAR(nd->Tmin(), tmin, 1.0 / 86400);
    EXPECT_NEAR(nd->Tmax(), tmax, 1.0 / 86400);
    ASSERT_EQ(nd->Diagram1->LabelCount(), 1);
    EXPECT_EQ(nd->Diagram1->LabelText(1), QStringLiteral("Lüften"));
    EXPECT_FALSE(nd->IsBatched());
    EXPECT_EQ(rahmen(nd)->geometry(), QRect(520, 20, 700, 500));

    if (const QString bilder = qEnvironmentVariable("OSTRANI_SCREENSHOTS"); !bilder.isEmpty()) {
        QDir().mkpath(bilder);
        // Events are processed so the restored windows are painted before the grab.
        QApplication::processEvents();
        mdi->grab().save(bilder + QStringLiteral("/ostrani_view_restored_en.png"));
    }
}

TEST_F(AnsichtFensterTest, AWindowThatWillNotCloseKeepsEverythingAsItWas)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    const int l = logger->NeuesLoggerFenster(QStringLiteral("Greenhouse"), Gewaechshaus, false);
    ASSERT_EQ(l, 1);
    lies(l);
    arbeit.logger(l)->setzeUngespeichert(true);   // the window asks before it closes
    const QString pfad = ordner.filePath(QStringLiteral("leer.osv"));
    ASSERT_TRUE(ansicht->format().AnsichtSchreiben(pfad));
    meldungen.leeren();
    // Cancel answers the one question, so the window refuses to close and the load stops with
    // NichtGeschlossen.
    meldungen.antworte(mb::Cancel);
    EXPECT_EQ(ansicht->format().AnsichtLaden(pfad), Ansichtformat::NichtGeschlossen);
    // Exactly that one question is shown; the window, the live list and the flag stay as they
    // were.
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_NE(logger->fenster(l), nullptr);
    EXPECT_EQ(arbeit.liveLogger(), QList<int>{l});
    EXPECT_FALSE(ctx.flags.AnsichtLaedt);
}
