// The start dialog's core against the simulated bus: the interval and its
// checks, the start moment and delay, clock and non-clock loggers, standard
// and local time, restarts of recording loggers, memory kind, refused
// intervals, and a recording started at a time that is then read out.
#include "SteuerTestHilfe.h"

#include "base/Einstellungen.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "bus/KovinetBefehle.h"
#include "dialogs/LoggerStarten.h"
#include "logger/LoggerSpeicherLesen.h"

#include <cmath>

using namespace steuertest;
namespace bf = kv::befehl;

namespace {

// Address 1: a logger with clock; 2: one without.
const QByteArray ZweiGestoppt = einPort(R"(
    {"id": "01200101", "state": "stopped", "cycle": 900, "memory": 1000, "channels": [{"address": 1}]},
    {"id": "01200102", "clock": false, "state": "stopped", "cycle": 900, "memory": 1000, "channels": [{"address": 2}]})");

// One minute as a fraction of a day, since a Datum counts in days: jetzt + 3 is three days ahead,
// and 8191 * Minute is 8191 minutes.
constexpr double Minute = 1.0 / 1440.0;

struct Starten : AmBus
{
    // The dialog under test, replaced by each call of dialog() so that no case inherits the fields
    // or results of an earlier one.
    std::unique_ptr<LoggerStarten> d;

    // Opens the dialog over the windows made so far.
    LoggerStarten &dialog()
    {
        // Built on the fixture's context, then given every window opened so far before Laden reads
        // them.
        d = std::make_unique<LoggerStarten>(ctx);
        einsetzen(*d, fenster);
        d->Laden();
        // Messages and transfers are cleared only after Laden, so each test counts only what Ok(),
        // Tick() or its own calls produce.
        meldungen.leeren();
        bus->log.clear();
        return *d;
    }

    // Sets the start as a user would type it, by date and time text: floor gives the day, and the
    // remainder gives the time of day. For example, 3.75 becomes the date of day 3 and the time
    // 18:00.
    void startUm(Datum ort)
    {
        d->StartFeldGeaendert(LoggerStarten::StartDatum, DatumText(ctx, std::floor(ort)));
        d->StartFeldGeaendert(LoggerStarten::StartZeit, UhrzeitText(ctx, ort - std::floor(ort)));
    }

    // Keeps, in order of sending, the transfers of one command that went to one address. The tests
    // use this to check each logger apart.
    std::vector<Transfer> an(int16_t adresse, int16_t befehl) const
    {
        std::vector<Transfer> v;
        for (const Transfer &t : bus->nur(befehl))
            if (t.adresse == adresse)
                v.push_back(t);
        return v;
    }
};

} // namespace

TEST_F(Starten, IntervalTextsAreCheckedAndShortOnesWarnAboutTheBattery)
{
    struct Fall
    {
        const char *text;
        qint32 sekunden;   // -1: refused with text 737
        bool warnung;
    };
    // "45 s" and "60 sec" both warn with text 738 while "90 sec" does not, so 60 seconds still
    // counts as short. "2 Std" and the empty text are refused, and "15 MIN" is read as 900 seconds
    // whatever its case.
    const Fall faelle[] = {{"1 h 30 min", 5400, false}, {"90 sec", 90, false}, {"45 s", 45, true},
                           {"60 sec", 60, true},        {"2 Std", -1, false},  {"", -1, false},
                           {"15 MIN", 900, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        // Each case reopens the port and the window of address 1 before its dialog, so it sees
        // only its own transfers.
        oeffne(ZweiGestoppt);
        logger(1);
        dialog();
        d->IntervallGeaendert(QString::fromUtf8(f.text));
        int feld = -1;
        // Records which field the dialog hands focus to, so a refusal can be checked to point the
        // user back at the interval.
        d->fokus = [&](LoggerStarten::Feld x) { feld = x; };
        const auto ausgang = d->Ok();
        // A refused interval keeps the dialog open and shows text 737 alone, under the product
        // name. Focus goes to the interval field, and no recording command reaches the bus.
        if (f.sekunden < 0) {
            EXPECT_EQ(ausgang, LoggerStarten::Ausgang::Bleibt);
            ASSERT_EQ(texte(), QStringList{ctx.Text(737)});
            EXPECT_EQ(meldungen.letzte().titel, produkt::Name);
            EXPECT_EQ(feld, LoggerStarten::Intervall);
            EXPECT_TRUE(bus->nur(bf::Aufzeichnung).empty());
            continue;
        }
        EXPECT_EQ(ausgang, LoggerStarten::Ausgang::Entladen);
        EXPECT_EQ(texte().contains(ctx.Text(738)), f.warnung);
        // An accepted interval goes out once as ZyklusSetzen with the seconds in its number. It
        // reaches the window's model as well, and the logger records at once (state 1).
        ASSERT_EQ(an(1, bf::ZyklusSetzen).size(), 1u);
        EXPECT_EQ(an(1, bf::ZyklusSetzen)[0].nummerVorher, f.sekunden);
        EXPECT_EQ(fenster[0]->m.P_Zykluszeit, f.sekunden);
        EXPECT_EQ(zustand(1), 1);
    }
}

TEST_F(Starten, DelayAndStartTimeFollowTheClockOfEachLogger)
{
    // A start in the past, three days ahead, seven days ahead.
    struct Fall
    {
        double tage;
        qint32 verzoegerungOhneUhr;   // -1: text 743, nothing started
    };
    const Fall faelle[] = {{-0.5, 0}, {3, 4320}, {7, -1}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tage);
        oeffne(ZweiGestoppt);
        TestFenster &mitUhr = logger(1);
        logger(2);
        dialog();
        const Datum jetzt = uhr.jetzt();
        // The start is rounded down to a whole minute, as the time field shows no seconds.
        startUm(std::floor((jetzt + f.tage) * 1440.0) / 1440.0);
        const auto ausgang = d->Ok();
        if (f.verzoegerungOhneUhr < 0) {
            EXPECT_EQ(ausgang, LoggerStarten::Ausgang::Bleibt);
            // Exactly one message, text 743 followed by the latest possible moment (now + 8191
            // minutes). It is titled with the second window, which belongs to the logger without
            // clock.
            ASSERT_EQ(meldungen.gezeigt.size(), 1);
            EXPECT_EQ(meldungen.letzte().text,
                      ctx.Text(743) + DatumText(ctx, jetzt + 8191 * Minute) + " " + UhrzeitText(ctx, jetzt + 8191 * Minute));
            EXPECT_EQ(meldungen.letzte().titel, fenster[1]->caption());
            EXPECT_TRUE(bus->nur(bf::Aufzeichnung).empty());
            continue;
        }
        EXPECT_EQ(ausgang, LoggerStarten::Ausgang::Entladen);
        // Without clock: the delay in minutes with "start after the delay".
        ASSERT_EQ(an(2, bf::Aufzeichnung).size(), 1u);
        // The logger without clock gets only the delay, in minutes, with the start-after-delay
        // mode. It never gets a start time.
        EXPECT_EQ(an(2, bf::Aufzeichnung)[0].wertVorher, f.verzoegerungOhneUhr);
        EXPECT_EQ(an(2, bf::Aufzeichnung)[0].nummerVorher, kv::aufzeichnung::StartNachVerzoegerung);
        EXPECT_TRUE(an(2, bf::StartzeitSetzen).empty());
        // With clock: the start time by 232, then 227 with no delay.
        ASSERT_EQ(an(1, bf::StartzeitSetzen).size(), 1u);
        // For a past start the clock logger gets the present, within one second (1/86400 of a
        // day), and otherwise the rounded start. The number beside it carries the same delay as
        // the other logger.
        EXPECT_NEAR(an(1, bf::StartzeitSetzen)[0].wertVorher, f.tage < 0 ? jetzt : std::floor((jetzt + 3) * 1440) / 1440,
                    1.0 / 86400);
        EXPECT_EQ(an(1, bf::StartzeitSetzen)[0].nummerVorher, f.verzoegerungOhneUhr);
        ASSERT_EQ(an(1, bf::Aufzeichnung).size(), 1u);
        EXPECT_EQ(an(1, bf::Aufzeichnung)[0].wertVorher, 0);
        // State 1 means recording at once and 6 waiting for the start; both loggers must agree for
        // every case.
        EXPECT_EQ(zustand(1), f.tage < 0 ? 1 : 6);
        EXPECT_EQ(zustand(2), f.tage < 0 ? 1 : 6);
        // The windows read the new state, and check their menus.
        EXPECT_EQ(mitUhr.m.LoggerAktiv, true);
        EXPECT_FALSE(mitUhr.m.EinstellungenGeladen);
        EXPECT_EQ(mitUhr.menues(), 1);
    }
}

TEST_F(Starten, InSummerALoggerClockGetsStandardTimeAndTheDelayCountsLocalTime)
{
    // From here on the local clock is in summer time, an hour ahead of standard time.
    sommer();
    oeffne(ZweiGestoppt);
    logger(1);
    logger(2);
    dialog();
    // 10:00 local now; three days ahead at 14:00 local.
    startUm(tag(2025, 7, 4, 14));
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);

    // The clock logger is set to 9:00 standard time for the present 10:00 local, so every time it
    // holds is one hour below local time.
    ASSERT_EQ(an(1, bf::EchtzeitSetzen).size(), 1u);
    EXPECT_NEAR(an(1, bf::EchtzeitSetzen)[0].wertVorher, tag(2025, 7, 1, 9), 1e-9);
    ASSERT_EQ(an(1, bf::StartzeitSetzen).size(), 1u);
    // Its start time is then 13:00 standard for the 14:00 local that was typed.
    EXPECT_NEAR(an(1, bf::StartzeitSetzen)[0].wertVorher, tag(2025, 7, 4, 13), 1e-9);
    ASSERT_EQ(an(2, bf::Aufzeichnung).size(), 1u);
    // The delay counts local minutes for the logger without clock: three days and four hours, 3 *
    // 1440 + 4 * 60 = 4560. That logger is not sent the time.
    EXPECT_EQ(an(2, bf::Aufzeichnung)[0].wertVorher, 4560);
    EXPECT_TRUE(an(2, bf::EchtzeitSetzen).empty());
    // The logger shows its planned start in local time.
    EXPECT_TRUE(fenster[0]->st.anzeige().zustand.contains(UhrzeitText(ctx, tag(2025, 7, 4, 14))));
}

TEST_F(Starten, TheStartTimeComesFromTheClockJustSet)
{
    // The clock runs 17 minutes fast; a start "now" must not wait for it.
    oeffne(einPort(R"({"id": "01200101", "clockOffset": 1020, "cycle": 900, "state": "stopped",
                       "channels": [{"address": 1}]})"));
    meldungen.antworte(mb::No);   // the window leaves the clock as it is
    TestFenster &f = logger(1);
    // The window has read the fast clock, so its logger time is 17 minutes, in days, ahead of the
    // present.
    EXPECT_NEAR(f.m.P_Loggertime - uhr.jetzt(), 17 * Minute, 1e-6);
    dialog();
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    ASSERT_EQ(an(1, bf::StartzeitSetzen).size(), 1u);
    // The start sent is the present, within two seconds, and the logger records at once (state 1).
    // It does not wait out the 17 minutes of its old clock.
    EXPECT_NEAR(an(1, bf::StartzeitSetzen)[0].wertVorher, uhr.jetzt(), 2.0 / 86400);
    EXPECT_EQ(zustand(1), 1);
}

TEST_F(Starten, ARefusedIntervalIsTakenOverForTheFollowingLoggers)
{
    // The first logger accepts intervals only in steps of 10 (cycleStep 10), so it turns 7 seconds
    // into 10.
    oeffne(einPort(R"(
        {"id": "01200101", "cycleStep": 10, "state": "stopped", "channels": [{"address": 1}]},
        {"id": "01200102", "cycle": 900, "state": "stopped", "channels": [{"address": 2}]})"));
    logger(1);
    logger(2);
    dialog();
    d->IntervallGeaendert("7 sec");
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    // Text 738 warns about the short 7 seconds. Text 741, titled with the first window, reports
    // the changed interval.
    EXPECT_EQ(texte(), (QStringList{ctx.Text(738), ctx.Text(741)}));
    EXPECT_EQ(meldungen.gezeigt[1].titel, fenster[0]->caption());
    EXPECT_EQ(an(1, bf::ZyklusSetzen)[0].nummerVorher, 7);
    // The second logger is sent the 10 the first one took, not the 7 typed, and both models end
    // with 10.
    EXPECT_EQ(an(2, bf::ZyklusSetzen)[0].nummerVorher, 10);
    EXPECT_EQ(fenster[0]->m.P_Zykluszeit, 10);
    EXPECT_EQ(fenster[1]->m.P_Zykluszeit, 10);
    // One result per logger; the second records the taken-over interval and counts as started.
    ASSERT_EQ(d->ergebnisse.size(), 2);
    EXPECT_EQ(d->ergebnisse[1].intervall, 10);
    EXPECT_TRUE(d->ergebnisse[1].gestartet);
}

TEST_F(Starten, LoadingShowsTheFirstLoggersIntervalAndMemoryAndHidesWhatDoesNotApply)
{
    oeffne(einPort(R"(
        {"id": "01200101", "state": "stopped", "cycle": 600, "ring": false, "memory": 1000, "channels": [{"address": 1}]},
        {"id": "02300102", "cycle": 900, "state": "stopped", "memory": 1000, "channels": [{"address": 2}]},
        {"id": "01200103", "cycle": 900, "state": "stopped", "memory": 2000, "channels": [{"address": 3}]})"));
    logger(1);
    dialog();
    // With one logger the list stays hidden. Its ID allows an external start, and its memory kind
    // (ring false) is shown.
    EXPECT_FALSE(d->listeSichtbar);
    EXPECT_TRUE(d->externSichtbar);
    EXPECT_FALSE(d->ringspeicher);
    EXPECT_EQ(d->intervall, DauerText(ctx, 600));
    // The period is the interval times the memory size: 600 s * 1000 records.
    EXPECT_EQ(d->zeitraum, ZeitraumText(ctx, 600.0 * 1000));
    EXPECT_EQ(d->caption, ctx.Text(16));
    EXPECT_EQ(d->startDatum, DatumText(ctx, uhr.jetzt()));
    EXPECT_EQ(d->aktuellZeit, UhrzeitText(ctx, uhr.jetzt()));
    // An interval that cannot be read leaves no period.
    d->IntervallGeaendert("nonsense");
    EXPECT_TRUE(d->zeitraum.isEmpty());

    // A logger started on its keys (ID digits 23) takes no external start;
    // memories of different size give no period.
    logger(2);
    dialog();
    EXPECT_TRUE(d->listeSichtbar);
    EXPECT_FALSE(d->externSichtbar);
    EXPECT_EQ(d->zeitraum, ZeitraumText(ctx, 600.0 * 1000));
    logger(3);
    dialog();
    // The third logger's memory of 2000 differs, so no single period can be given.
    EXPECT_TRUE(d->zeitraum.isEmpty());

    // No connection: nothing listed, OK disabled.
    verbindung->SchliesseAnschluss();
    dialog();
    EXPECT_TRUE(d->zeilen.isEmpty());
    EXPECT_FALSE(d->okAktiv);
}

TEST_F(Starten, TheStartFieldsFollowThePresentUntilTheUserTypes)
{
    oeffne(ZweiGestoppt);
    logger(1);
    dialog();
    // The start fields show minutes only, so 30 seconds later the text is unchanged, and 90
    // seconds later it has moved on.
    const QString vorher = d->startZeit;
    vor(30);
    d->Tick();
    EXPECT_EQ(d->startZeit, vorher);
    vor(60);
    d->Tick();
    EXPECT_NE(d->startZeit, vorher);
    // The present-time field always follows the clock.
    EXPECT_EQ(d->aktuellZeit, UhrzeitText(ctx, uhr.jetzt()));
    // Once the user has typed a start, Tick leaves that field alone even minutes later.
    d->StartFeldGeaendert(LoggerStarten::StartZeit, vorher);
    vor(120);
    d->Tick();
    EXPECT_EQ(d->startZeit, vorher);
}

TEST_F(Starten, RecordingLoggersAreAskedForStoppedAndClearedOrLeftRecording)
{
    const QByteArray json = einPort(R"(
        {"id": "01200101", "state": "recording", "recordingSince": "1h", "cycle": 900, "ring": false,
         "channels": [{"address": 1}]},
        {"id": "01200102", "multiRecording": true, "state": "recording", "recordingSince": "1h", "cycle": 900,
         "channels": [{"address": 2}]})");
    struct Fall
    {
        QList<qint16> logger;
        int frage;
        int antwort;
    };
    // Two recording loggers answered No and then Yes to restart question 744. The multi-recording
    // logger alone is asked question 804 instead.
    const Fall faelle[] = {{{1, 2}, 744, mb::No}, {{1, 2}, 744, mb::Yes}, {{2}, 804, mb::Yes}};
    for (const Fall &f : faelle) {
        // Question and answer are folded into one number so a failing case can be told apart.
        SCOPED_TRACE(f.frage * 10 + f.antwort);
        oeffne(json);
        for (qint16 a : f.logger)
            logger(a);
        dialog();
        meldungen.antworte(f.antwort);
        const auto ausgang = d->Ok();
        ASSERT_FALSE(meldungen.gezeigt.isEmpty());
        EXPECT_TRUE(meldungen.gezeigt[0].text.startsWith(ctx.Text(f.frage)));
        // The restart deletes records: No is its default; stopping alone keeps Yes.
        EXPECT_EQ(meldungen.gezeigt[0].stil, mb::YesNo | mb::Question | (f.frage == 744 ? mb::DefaultButton2 : 0));
        EXPECT_EQ(ausgang, LoggerStarten::Ausgang::Entladen);
        if (f.antwort == mb::No) {
            // After No nothing is stopped or started, and logger 1 goes on recording.
            EXPECT_TRUE(bus->nur(bf::Aufzeichnung).empty());
            EXPECT_EQ(zustand(1), 1);
            continue;
        }
        // Stopped, the single-recording one cleared, then started afresh.
        for (qint16 a : f.logger) {
            const auto befehle = an(a, bf::Aufzeichnung);
            // Each restarted logger gets a stop first and a start after delay last. Only logger 1,
            // which keeps a single recording, is cleared in between.
            ASSERT_GE(befehle.size(), 2u);
            EXPECT_EQ(befehle[0].nummerVorher, kv::aufzeichnung::Stopp);
            if (a == 1) {
                EXPECT_EQ(befehle[1].nummerVorher, kv::aufzeichnung::Loeschen);
            }
            EXPECT_EQ(befehle.back().nummerVorher, kv::aufzeichnung::StartNachVerzoegerung);
            EXPECT_EQ(zustand(a), 1);
        }
    }
}

TEST_F(Starten, TheRestartQuestionNamesEachLoggerThatLosesRecordsNeverReadOutHaltedOnesFirst)
{
    // Logger 1 records, 2 and 3 are halted, and 4 keeps several recordings. Logger 5 is stopped
    // and loses nothing.
    oeffne(einPort(R"(
        {"id": "01200101", "state": "recording", "recordingSince": "1h", "cycle": 120, "channels": [{"address": 1}]},
        {"id": "01200102", "state": "halted", "recordingSince": "2h", "cycle": 120, "channels": [{"address": 2}]},
        {"id": "01200103", "state": "halted", "recordingSince": "3h", "cycle": 120, "channels": [{"address": 3}]},
        {"id": "01200104", "multiRecording": true, "state": "recording", "recordingSince": "1h", "cycle": 120,
         "channels": [{"address": 4}]},
        {"id": "01200105", "state": "stopped", "cycle": 120, "channels": [{"address": 5}]})"));
    for (qint16 a : {1, 2, 3, 4, 5})
        logger(a);
    // 1 was read out in part and not saved yet, 3 read out and saved.
    LoggerModell &eins = fenster[0]->sitzung.modell();
    // Logger 1 gets twenty records as read out and is marked unsaved; logger 3 gets all its
    // records, so it counts as read out.
    ASSERT_TRUE(eins.daten.anlegen(1, 20, eins.StartZeit, 120));
    fenster[0]->sitzung.setzeUngespeichert(true);
    LoggerModell &drei = fenster[2]->sitzung.modell();
    ASSERT_TRUE(drei.daten.anlegen(1, drei.P_Datensaetze, drei.StartZeit, 120));
    dialog();
    // No to the unsaved question of 1, No to the restart.
    meldungen.antworte(mb::No);
    meldungen.antworte(mb::No);
    EXPECT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    const auto titel = [&](int i) { return fenster[i]->sitzung.titel(); };
    const auto saetze = [&](int i) { return QString::number(fenster[i]->sitzung.modell().P_Datensaetze); };
    // After text 744 and a blank line, the never-read halted logger (2) comes first with text 625.
    // The partly read logger (1) follows with 626 and its 20 read records, then the fully read
    // logger (3) with 627. Logger 4 keeps its records and is not named.
    const QStringList erwartet{
        ctx.Text(744), QString(),
        ctx.Text(625).arg(titel(1), saetze(1)),
        ctx.Text(626).arg(titel(0), saetze(0), QStringLiteral("20")),
        ctx.Text(627).arg(titel(2), saetze(2), saetze(2)),
    };
    EXPECT_EQ(meldungen.gezeigt[1].text.split(QLatin1Char('\n')), erwartet);
    EXPECT_TRUE(meldungen.gezeigt[1].stil & mb::DefaultButton2);
    // The model count for logger 1 goes past the twenty already read.
    EXPECT_GT(eins.P_Datensaetze, 20);
    EXPECT_TRUE(bus->nur(bf::Aufzeichnung).empty());
}

TEST_F(Starten, LoggersThatCannotStopOrHoldUnsavedDataAreDealtWithFirst)
{
    // Logger 1 records and cannot be stopped; logger 2 is stopped but its window holds unsaved
    // data.
    oeffne(einPort(R"(
        {"id": "01200101", "stoppable": false, "cycle": 900, "state": "recording", "channels": [{"address": 1}]},
        {"id": "01200102", "cycle": 900, "state": "stopped", "channels": [{"address": 2}]})"));
    logger(1);
    TestFenster &zwei = logger(2);
    zwei.sitzung.setzeUngespeichert(true);
    dialog();
    int verborgen = 0, gezeigt = 0;
    // Counts how often the dialog hides itself and shows itself again.
    d->verbergen = [&] { ++verborgen; };
    d->wiederZeigen = [&] { ++gezeigt; };
    meldungen.antworte(mb::Yes);
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    ASSERT_GE(meldungen.gezeigt.size(), 2);
    // The logger that cannot stop is reported first with text 739, under its own window's caption.
    // The unsaved question 722 follows.
    EXPECT_EQ(meldungen.gezeigt[0].text, ctx.Text(739));
    EXPECT_EQ(meldungen.gezeigt[0].titel, fenster[0]->caption());
    EXPECT_EQ(meldungen.gezeigt[1].text, ctx.Text(722));
    // Yes saves the second window once, and the dialog is hidden for that and shown again once.
    EXPECT_EQ(zwei.gespeichert, 1);
    EXPECT_EQ(verborgen, 1);
    EXPECT_EQ(gezeigt, 1);
    // The unstoppable logger's row is unticked and it gets no recording command, while the other
    // one starts.
    EXPECT_FALSE(d->zeilen[0].haken);
    EXPECT_TRUE(an(1, bf::Aufzeichnung).empty());
    EXPECT_EQ(zustand(2), 1);
}

TEST_F(Starten, TheMemoryKindIsSetOnClockLoggersOnly)
{
    oeffne(einPort(R"(
        {"id": "01200101", "cycle": 900, "state": "stopped", "ring": true, "channels": [{"address": 1}]},
        {"id": "01200102", "clock": false, "ring": false, "cycle": 900, "state": "stopped", "channels": [{"address": 2}]},
        {"id": "01200103", "ringFlag": false, "cycle": 900, "state": "stopped", "channels": [{"address": 3}]})"));
    logger(1);
    logger(2);
    dialog();
    // Stop when full: the clock logger switches, the other already is.
    d->ringspeicher = false;
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    ASSERT_EQ(an(1, bf::KonfigFlagSchreiben).size(), 1u);
    // Switching to stop-when-full writes the ring-memory flag with value 0, and the model follows.
    EXPECT_EQ(an(1, bf::KonfigFlagSchreiben)[0].wertVorher, kv::flag::Ringspeicher);
    EXPECT_EQ(an(1, bf::KonfigFlagSchreiben)[0].nummerVorher, 0);
    // The logger without clock already stops when full, so it is not written to.
    EXPECT_TRUE(an(2, bf::KonfigFlagSchreiben).empty());
    EXPECT_FALSE(fenster[0]->m.LoggerRingMemory);

    // Ring memory: the logger without clock cannot have it and says so.
    oeffne(einPort(R"({"id": "01200102", "clock": false, "ring": false, "cycle": 900, "state": "stopped",
                       "channels": [{"address": 2}]})"));
    logger(2);
    dialog();
    d->ringspeicher = true;
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    // A ring memory asked of the logger without clock brings text 740. Nothing is written, but the
    // logger still starts.
    EXPECT_TRUE(texte().contains(ctx.Text(740)));
    EXPECT_TRUE(an(2, bf::KonfigFlagSchreiben).empty());
    EXPECT_EQ(zustand(2), 1);

    // A clock logger that does not know the flag: text 740 ends OK.
    oeffne(einPort(R"({"id": "01200103", "ringFlag": false, "cycle": 900, "state": "stopped", "channels": [{"address": 3}]})"));
    logger(3);
    dialog();
    d->ringspeicher = false;
    // For a clock logger without the flag, text 740 alone keeps the dialog open, and nothing
    // starts.
    EXPECT_EQ(d->Ok(), LoggerStarten::Ausgang::Bleibt);
    EXPECT_EQ(texte(), QStringList{ctx.Text(740)});
    EXPECT_TRUE(an(3, bf::Aufzeichnung).empty());
}

TEST_F(Starten, AFullMultiRecordingMemoryAndFailedCommandsAreReported)
{
    // A multi-recording memory of 100 already holds a recording of 100 records, so no room is
    // left.
    oeffne(einPort(R"({"id": "01200101", "multiRecording": true, "memory": 100, "cycle": 900, "state": "stopped",
                       "recordings": [{"startAgo": "1d", "cycle": 60, "records": 100}],
                       "channels": [{"address": 1}]})"));
    logger(1);
    dialog();
    EXPECT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    // Text 769 with an OK button only reports the full memory. The dialog still closes, but the
    // logger is not started.
    EXPECT_EQ(texte(), QStringList{ctx.Text(769)});
    EXPECT_EQ(meldungen.letzte().stil, mb::OkOnly);
    EXPECT_FALSE(d->ergebnisse[0].gestartet);

    // A clock that cannot be set ends OK with its own message.
    oeffne(ZweiGestoppt);
    logger(1);
    dialog();
    // The hook answers only EchtzeitSetzen, with status -22; every other command passes on to the
    // simulated logger.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = -22;
        return befehl == bf::EchtzeitSetzen;
    };
    EXPECT_EQ(d->Ok(), LoggerStarten::Ausgang::Bleibt);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    // Message 690 starts the report, the dialog stays open, and no recording command follows the
    // failed clock setting.
    EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.Text(690)));
    EXPECT_TRUE(an(1, bf::Aufzeichnung).empty());

    // A failed interval ends OK with the bus error.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = -36;
        return befehl == bf::ZyklusSetzen;
    };
    meldungen.leeren();
    EXPECT_EQ(d->Ok(), LoggerStarten::Ausgang::Bleibt);
    // The bus error is titled with the window caption and text 75, joined by a comma.
    EXPECT_EQ(meldungen.letzte().titel, fenster[0]->caption() + ", " + ctx.Text(75));
    EXPECT_TRUE(an(1, bf::Aufzeichnung).empty());
}

TEST_F(Starten, ARecordingStartedAtATimeIsReadOutFromThatTimeOn)
{
    // serialValues makes channel 1 store 1, 2, 3 and so on; the second channel entry is left
    // empty.
    oeffne(einPort(R"({"id": "01200101", "serialValues": true, "cycle": 900, "state": "stopped",
                       "channels": [{"address": 1}, {}]})"));
    TestFenster &f = logger(1);
    dialog();
    // An hour ahead, rounded down to a whole minute, so the logger waits for its start (state 6).
    const Datum start = std::floor((uhr.jetzt() + 1.0 / 24) * 1440) / 1440;   // in an hour
    startUm(start);
    d->IntervallGeaendert("5 min");
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    EXPECT_EQ(zustand(1), 6);

    // An hour, ten cycles of 300 seconds and 30 seconds more gives one record at the start and ten
    // after it, 11 in all.
    vor(3600 + 10 * 300 + 30);   // ten cycles after the start
    f.st.LeseLoggerZustand();
    ASSERT_EQ(f.m.P_Datensaetze, 11);
    LoggerSpeicherLesen lesen(ctx, f.m);
    // Waiting is skipped so the read-out runs without delay in the test.
    lesen.Warten = [](double) {};
    Datum von = f.m.StartZeit, bis = f.m.StoppZeit;
    ASSERT_TRUE(lesen.LLS_LeseLoggerspeicher(von, bis));
    const LoggerDaten &daten = f.m.daten;
    ASSERT_EQ(daten.P_Daten_Datensaetze(), 11);
    // The first record lies at the chosen start, and the records are 300 seconds apart, so the
    // tenth after it is 3000 seconds, in days, later.
    EXPECT_NEAR(daten.P_Daten_T(0), start, 1e-6);
    EXPECT_EQ(daten.DatenZyklus(), 300);
    EXPECT_NEAR(daten.P_Daten_T(10) - daten.P_Daten_T(0), 10 * 300 / 86400.0, 1e-9);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(daten.P_Daten_Y(1, i), i + 1);
}

TEST_F(Starten, ExternalStartOfAnOldLoggerAsksToDisconnectIt)
{
    // This program and version of the logger take the external start under the older handling.
    oeffne(einPort(R"({"id": "01200101", "program": 32, "version": 6.9, "cycle": 900, "state": "stopped",
                       "channels": [{"address": 1}]})"));
    logger(1);
    dialog();
    d->ausloeser = LoggerStarten::Extern;
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    // The external trigger sends the StartExtern mode. Text 742, followed by " (", asks the user
    // to disconnect the logger.
    EXPECT_EQ(an(1, bf::Aufzeichnung)[0].nummerVorher, kv::aufzeichnung::StartExtern);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.Text(742) + " ("));
    // State 4 is the logger's state after this start.
    EXPECT_EQ(zustand(1), 4);
}

TEST_F(Starten, TheStartTimeIsReadInTheLocaleFormItIsShownIn)
{
    Einstellungen einstellungen(ctx);
    einstellungen.LocaleDateOrder = 0;   // month/day/year
    // Date parts are joined by "/" and time parts by ".".
    einstellungen.LocaleDateSeparator = "/";
    einstellungen.LocaleTimeSeparator = ".";
    ctx.einstellungen = &einstellungen;
    oeffne(ZweiGestoppt);
    logger(2);
    dialog();
    // The fields show the present, 1 January 2025 12:00, in that form.
    EXPECT_EQ(d->startDatum, "01/01/2025");
    EXPECT_EQ(d->startZeit, "12.00");
    // Typed in the same form, 01/03/2025 is read as 3 January, month first.
    d->StartFeldGeaendert(LoggerStarten::StartDatum, "01/03/2025");
    d->StartFeldGeaendert(LoggerStarten::StartZeit, "14.30");
    ASSERT_EQ(d->Ok(), LoggerStarten::Ausgang::Entladen);
    // Two days and two and a half hours from 1 January 12:00.
    EXPECT_EQ(an(2, bf::Aufzeichnung)[0].wertVorher, 2 * 1440 + 150);
    // The settings object is local to this test, so the context must not keep pointing at it.
    ctx.einstellungen = nullptr;
}
