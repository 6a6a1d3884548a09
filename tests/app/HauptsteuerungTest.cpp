/*
 * Tests the main controller's timer tick and its button, menu and exit rules, using fake windows.
 * The fixture builds a workspace, window lists and the controller over one context and one test
 * clock. Each fake logger poll advances that clock, so the tick's time budget can be driven
 * exactly. The tests cover the budgeted walk over slots, the periodic value refresh, the busy
 * flags, failed and throwing polls, reentry, lists changing during a poll, the modem panel text,
 * and which buttons are shown or greyed.
 */
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerSitzung.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>

namespace {

// Every answer comes from a plain field. A poll counts itself and advances the test clock by
// pollMs, so the controller sees how long polls take.
struct FakeLogger : LoggerFensterInfo
{
    TestUhr *uhr = nullptr;
    qint64 pollMs = 0;         // how long a clock poll takes
    bool pollOk = true;
    bool live = true;
    bool daten = false, multi = false, aufzeichnung = false, halt = false, speichern = false;
    int aufnahmen = 0;
    long saetze = 0;
    int polls = 0, refreshes = 0, entladenRufe = 0;
    bool verbindungsMenue = true;

    void entladen() override { ++entladenRufe; }
    bool schliessenAnfragen() override { return true; }
    QString caption() const override { return QStringLiteral("L"); }
    void setzeVerbindungsMenueAktiv(bool a) override { verbindungsMenue = a; }
    bool zeigtLiveLogger() const override { return live; }
    bool hatSpeicherDaten() const override { return daten; }
    bool istMultiAufnahme() const override { return multi; }
    int aufnahmeAnzahl() const override { return aufnahmen; }
    bool zeichnetAuf() const override { return aufzeichnung; }
    bool angehalten() const override { return halt; }
    long datenSaetze() const override { return saetze; }
    bool speichernAktiv() const override { return speichern; }
    bool LeseEchtzeit() override
    {
        ++polls;
        if (uhr)
            uhr->vor(pollMs);
        return pollOk;
    }
    void ZeigeMesswerte() override { ++refreshes; }
};

struct FakeFunktion : FunktionsFensterInfo
{
    bool schliessen = true;
    void entladen() override {}
    bool schliessenAnfragen() override { return schliessen; }
    QString caption() const override { return QStringLiteral("F"); }
    void setzeVerbindungsMenueAktiv(bool) override {}
    long datenSaetze() const override { return 0; }
    bool speichernAktiv() const override { return false; }
};

struct HauptFixture : ::testing::Test
{
    TestUhr uhr;
    Kontext ctx;
    // Members are constructed in declaration order: the workspace needs the context, the lists
    // need the workspace, and the controller needs both.
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    QList<FakeLogger *> logger;

    HauptFixture() { ctx.uhr = &uhr; }
    // The fixture owns the fake windows and deletes them after the test.
    ~HauptFixture() override { qDeleteAll(logger); }

    // Takes the next logger slot, places a live session at `adresse` in the workspace there, and
    // sets the fake as that slot's window.
    FakeLogger *neuerLogger(qint16 adresse = 1)
    {
        auto *f = new FakeLogger;
        f->uhr = &uhr;
        logger.append(f);
        const int i = listen.NeuerLoggerSlot();
        arbeit.setzeLogger(i, std::make_shared<LoggerSitzung>(ctx, QStringLiteral("L"), adresse));
        listen.logger(i).fenster = f;
        return f;
    }
};

} // namespace

TEST_F(HauptFixture, TheWalkStopsAtTheBudgetAndTheNextTickContinuesThere)
{
    // With a 380 ms budget, polls start at 0, 150 and 300 ms spent. At 450 ms the fourth logger
    // waits for the next tick.
    for (int i = 0; i < 5; ++i)
        neuerLogger()->pollMs = 150;   // three polls exhaust 95 % of 400 ms
    // Logger slots are numbered from 1.
    steuerung.AktivesLoggerFenster = 1;

    steuerung.TimerTick();
    EXPECT_EQ(logger[0]->polls, 1);
    EXPECT_EQ(logger[1]->polls, 1);
    EXPECT_EQ(logger[2]->polls, 1);   // 300 ms spent before it: still within 380
    EXPECT_EQ(logger[3]->polls, 0);

    steuerung.TimerTick();
    EXPECT_EQ(logger[3]->polls, 1);
    EXPECT_EQ(logger[4]->polls, 1);
    // The second tick resumes at the fourth slot and ends after the last one instead of wrapping
    // round to the first.
    EXPECT_EQ(logger[0]->polls, 1);   // after the last slot the walk ends for this tick

    // A new tick after the end of the list starts again at the first slot.
    steuerung.TimerTick();
    EXPECT_EQ(logger[0]->polls, 2);
}

// Fourteen polls give two refreshes, after the 7th and the 14th. The logger at the file address is
// never polled.
TEST_F(HauptFixture, EverySeventhSuccessfulPollRefreshesTheValues)
{
    FakeLogger *f = neuerLogger();
    FakeLogger *datei = neuerLogger(DateiAdresse);
    steuerung.AktivesLoggerFenster = 1;
    for (int i = 0; i < 14; ++i)
        steuerung.TimerTick();
    EXPECT_EQ(f->polls, 14);
    EXPECT_EQ(f->refreshes, 2);
    EXPECT_EQ(datei->polls, 0);
}

TEST_F(HauptFixture, NoPollingWhileBusyOrWithoutALiveWindow)
{
    FakeLogger *f = neuerLogger();
    // Without an active live logger window nothing is polled.
    steuerung.AktivesLoggerFenster = KeinLoggerFenster;
    steuerung.TimerTick();
    EXPECT_EQ(f->polls, 0);

    steuerung.AktivesLoggerFenster = 1;
    // Each busy flag is set alone on a fresh set of flags; any one of them blocks polling for the
    // whole tick.
    const std::pair<const char *, bool BesetztFlags::*> flags[] = {
        {"LoggerFensterLaedt", &BesetztFlags::LoggerFensterLaedt},
        {"LeseDialogAktiv", &BesetztFlags::LeseDialogAktiv},
        {"AnsichtLaedt", &BesetztFlags::AnsichtLaedt},
        {"VerbindenDialogAktiv", &BesetztFlags::VerbindenDialogAktiv},
        {"MeldungAktiv", &BesetztFlags::MeldungAktiv},
        {"AnsichtVerbindet", &BesetztFlags::AnsichtVerbindet},
        {"AuslesenAktiv", &BesetztFlags::AuslesenAktiv},
        {"AutoreadLaeuft", &BesetztFlags::AutoreadLaeuft},
    };
    for (const auto &[name, flag] : flags) {
        ctx.flags = BesetztFlags{};
        ctx.flags.*flag = true;
        steuerung.TimerTick();
        EXPECT_EQ(f->polls, 0) << name;
    }
    ctx.flags = BesetztFlags{};
    steuerung.TimerTick();
    EXPECT_EQ(f->polls, 1);
}

// A failed poll tells its window to unload once, and the same tick still goes on to poll b.
TEST_F(HauptFixture, AFailedPollReleasesTheWindowAndTheWalkGoesOn)
{
    FakeLogger *a = neuerLogger();
    FakeLogger *b = neuerLogger();
    a->pollOk = false;
    steuerung.AktivesLoggerFenster = 2;
    steuerung.TimerTick();
    EXPECT_EQ(a->entladenRufe, 1);
    EXPECT_EQ(b->polls, 1);
    // The slot stays taken until the window has really gone...
    EXPECT_TRUE(arbeit.loggerSlotOffen(1));
    EXPECT_TRUE(listen.logger(1).WirdEntladen);
    steuerung.TimerTick();
    // While WirdEntladen is set the slot stays open but is skipped. Once unloaded, the slot is
    // free and is the first one handed out again.
    EXPECT_EQ(a->polls, 1);   // ...but it is not polled again
    listen.loggerEntladen(1);
    EXPECT_FALSE(arbeit.loggerSlotOffen(1));
    EXPECT_EQ(listen.NeuerLoggerSlot(), 1);
}

TEST_F(HauptFixture, ATickNeverRunsInsideItself)
{
    FakeLogger *f = neuerLogger();
    steuerung.AktivesLoggerFenster = 1;
    // The poll calls TimerTick again. The inner call must return without polling, and the tick
    // state is clear afterwards.
    struct Verschachtelt : FakeLogger
    {
        Hauptsteuerung *s = nullptr;
        bool LeseEchtzeit() override
        {
            ++polls;
            s->TimerTick();   // as if a message box let the next tick in
            return true;
        }
    };
    Verschachtelt v;
    v.s = &steuerung;
    listen.logger(1).fenster = &v;
    steuerung.TimerTick();
    EXPECT_EQ(v.polls, 1);
    EXPECT_FALSE(steuerung.imTick());
    (void)f;
}

TEST_F(HauptFixture, APollThatLetsEventsRunMayChangeTheListsUnderTheWalk)
{
    // While a poll shows a message box, other windows may open (the lists
    // grow) or the polled window may go on its own.
    struct Unruhig : FakeLogger
    {
        std::function<void()> waehrend;
        bool LeseEchtzeit() override
        {
            ++polls;
            waehrend();
            return pollOk;
        }
    };
    Unruhig waechst, geht;
    neuerLogger();
    neuerLogger();
    listen.logger(1).fenster = &waechst;
    listen.logger(2).fenster = &geht;
    // Every poll adds 100 file sessions, 700 over seven ticks; the walk must cope with the list
    // growing during a poll.
    waechst.waehrend = [this] {
        for (int i = 0; i < 100; ++i)
            arbeit.setzeLogger(listen.NeuerLoggerSlot(), LoggerSitzung::datei(ctx, QStringLiteral("d.lx1")));
    };
    // This window unloads itself during its poll and then fails. Since it is already gone, no
    // unload is requested.
    geht.waehrend = [this] { listen.loggerEntladen(2); };
    geht.pollOk = false;
    steuerung.AktivesLoggerFenster = 1;
    for (int i = 0; i < 7; ++i)
        steuerung.TimerTick();
    EXPECT_EQ(waechst.polls, 7);
    // The seventh poll refreshes the values and resets the window's display counter to 0.
    EXPECT_EQ(waechst.refreshes, 1);
    EXPECT_EQ(listen.logger(1).Anzeigezaehler, 0);
    // Polled only once, because its slot was freed in the first tick.
    EXPECT_EQ(geht.polls, 1);
    EXPECT_EQ(geht.entladenRufe, 0);   // already gone: nothing left to unload
}

TEST_F(HauptFixture, AModemLineShowsItsTimeAndTheDisconnectCountdown)
{
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    verbindung.FernverbindungOffen = true;
    verbindung.VerbindungsName = QStringLiteral("Lab");
    // The connection began 65 s ago, which shows as "01:05". The last activity was 30 s ago, so
    // 270 s of the 300 remain, shown as 4 minutes and 30 seconds.
    verbindung.VerbindungsBeginn = uhr.jetzt() - 65 * datum::Sekunde;
    verbindung.AutoTrennen = true;
    verbindung.AutoTrennenSekunden = 300;
    ctx.LetzteAktivitaet = uhr.jetzt() - 30 * datum::Sekunde;
    steuerung.TimerTick();
    // The elapsed time reads like a clock, without a time zone after it.
    const QString p3 = steuerung.panel[3];
    EXPECT_TRUE(p3.startsWith(ctx.Text(269) + QStringLiteral("Lab: "))) << p3.toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("01:05"))) << p3.toStdString();
    EXPECT_FALSE(p3.contains(QStringLiteral("UTC"))) << p3.toStdString();
    EXPECT_EQ(steuerung.panel[4], ctx.Text(409) + QStringLiteral("4 ") + ctx.Text(871) + QStringLiteral(" 30 ")
                                      + ctx.Text(870));
}

TEST_F(HauptFixture, ButtonsFollowWhatTheLiveLoggersAllow)
{
    // Printer present, so the print button takes part in the rules.
    ctx.DruckerVorhanden = true;
    FakeLogger *a = neuerLogger();
    steuerung.PruefeMenues();
    // A live logger without data: Start is shown, Read and Stop are hidden, and Clear is greyed
    // and not allowed.
    EXPECT_TRUE(steuerung.knoepfe[knopf::Start].sichtbar);
    EXPECT_FALSE(steuerung.knoepfe[knopf::Read].sichtbar);
    EXPECT_FALSE(steuerung.knoepfe[knopf::Stop].sichtbar);
    EXPECT_FALSE(steuerung.knoepfe[knopf::Clear].aktiv);
    EXPECT_FALSE(steuerung.LoggerLoeschenErlaubt());
    // Each greyed button has its reason; nothing is said of an available one.
    const std::pair<int, int> gruende[] = {{knopf::Save, 630}, {knopf::Print, 631}, {knopf::Clear, 632},
                                           {knopf::Funktion, 633}, {knopf::Diagram, 633}, {knopf::Open, 0}};
    for (const auto &[knopf, text] : gruende)
        EXPECT_EQ(steuerung.GrauGrund(knopf), text) << knopf;

    // Stored data on a halted logger shows Read and allows Clear.
    a->daten = true;
    a->halt = true;
    steuerung.PruefeMenues();
    EXPECT_TRUE(steuerung.knoepfe[knopf::Read].sichtbar);
    EXPECT_TRUE(steuerung.knoepfe[knopf::Clear].aktiv);
    EXPECT_TRUE(steuerung.LoggerLoeschenErlaubt());

    // A recording logger with 10 records, saving allowed and its window active enables Stop, Save,
    // Print, Diagram and Function.
    a->halt = false;
    a->aufzeichnung = true;
    a->saetze = 10;
    a->speichern = true;
    steuerung.aktiv = {Hauptsteuerung::FensterArt::Logger, 1};
    steuerung.PruefeMenues();
    EXPECT_TRUE(steuerung.knoepfe[knopf::Stop].sichtbar);
    EXPECT_TRUE(steuerung.knoepfe[knopf::Save].aktiv);
    EXPECT_TRUE(steuerung.knoepfe[knopf::Print].aktiv);
    EXPECT_TRUE(steuerung.knoepfe[knopf::Diagram].aktiv);
    EXPECT_TRUE(steuerung.knoepfe[knopf::Funktion].aktiv);
    for (int k : {knopf::Save, knopf::Print, knopf::Diagram, knopf::Funktion})
        EXPECT_EQ(steuerung.GrauGrund(k), 0) << k;

    // LoggerButtonsAus hides and greys the logger buttons but keeps the active logger window.
    steuerung.LoggerButtonsAus();
    EXPECT_EQ(steuerung.AktivesLoggerFenster, 1);
    EXPECT_FALSE(steuerung.knoepfe[knopf::Start].sichtbar);
    EXPECT_FALSE(steuerung.knoepfe[knopf::Save].aktiv);

    // Without a printer the print button is hidden.
    ctx.DruckerVorhanden = false;
    steuerung.PruefeMenues();
    EXPECT_FALSE(steuerung.knoepfe[knopf::Print].sichtbar);
}

TEST_F(HauptFixture, ConnectionButtonAndMenuFollowUse)
{
    FakeLogger *a = neuerLogger();
    bool dialogeEntladen = false;
    steuerung.aktionsDialogeEntladen = [&] { dialogeEntladen = true; };
    // While a live logger is open, the interface button is greyed with reason 634, the window's
    // connection menu is off, and the action dialogs stay loaded. Without a live logger all three
    // turn around.
    steuerung.PruefeAnschluss();
    EXPECT_FALSE(steuerung.knoepfe[knopf::Interface].aktiv);
    EXPECT_EQ(steuerung.GrauGrund(knopf::Interface), 634);
    EXPECT_FALSE(a->verbindungsMenue);
    EXPECT_FALSE(dialogeEntladen);

    a->live = false;
    steuerung.PruefeAnschluss();
    EXPECT_TRUE(steuerung.knoepfe[knopf::Interface].aktiv);
    EXPECT_TRUE(a->verbindungsMenue);
    EXPECT_TRUE(dialogeEntladen);
}

TEST_F(HauptFixture, ClosingAndExitRules)
{
    // A function window alone allows an immediate exit; closing children fails as soon as one
    // child refuses.
    FakeFunktion fu;
    const int s = listen.NeuerFunktionsSlot();
    listen.funktion(s).fenster = &fu;
    EXPECT_TRUE(steuerung.sofortBeendenErlaubt());
    fu.schliessen = false;
    EXPECT_FALSE(steuerung.kindFensterSchliessen());
    fu.schliessen = true;
    EXPECT_TRUE(steuerung.kindFensterSchliessen());

    // An open logger window forbids an immediate exit. After it is unloaded, a running read-out
    // still forbids it and blocks commands. These checks leave LetzteAktivitaet at the current
    // clock time.
    neuerLogger();
    EXPECT_FALSE(steuerung.sofortBeendenErlaubt());
    listen.loggerEntladen(1);
    ctx.flags.AuslesenAktiv = true;
    EXPECT_FALSE(steuerung.sofortBeendenErlaubt());
    EXPECT_FALSE(steuerung.befehlErlaubt());
    EXPECT_DOUBLE_EQ(ctx.LetzteAktivitaet, uhr.jetzt());
}

TEST_F(HauptFixture, AFailureInsideATickIsReportedAndTheNextTickRuns)
{
    // Throws an int on the first poll only. The tick must report it through timerFehler with a
    // "TimerError " text, leave the tick state, and let the next tick poll again.
    struct Werfend : FakeLogger
    {
        bool werfen = true;
        bool LeseEchtzeit() override
        {
            ++polls;
            if (werfen) {
                werfen = false;
                throw 42;
            }
            return true;
        }
    };
    Werfend w;
    const int i = listen.NeuerLoggerSlot();
    listen.logger(i).fenster = &w;
    steuerung.AktivesLoggerFenster = i;
    QStringList fehler;
    QObject::connect(&steuerung, &Hauptsteuerung::timerFehler, [&](const QString &t) { fehler << t; });
    steuerung.TimerTick();
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.first().startsWith(QStringLiteral("TimerError ")));
    EXPECT_FALSE(steuerung.imTick());
    steuerung.TimerTick();
    EXPECT_EQ(w.polls, 2);
}
