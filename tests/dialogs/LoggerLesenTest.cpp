// The read-out dialog's rules: the common range, the checks, the estimate,
// the unsaved-data question, one recording of a multi-recording logger, and
// the read-out of the ticked loggers against the simulated bus.
#include "logger/LeseTestHilfe.h"

#include "base/Zeittexte.h"
#include "dialogs/LoggerLesen.h"
#include "dialogs/FakeLeseFenster.h"

#include <memory>

using namespace lesetest;
namespace bf = kv::befehl;

namespace {

// Converts hours to fractions of a day, as added to tag: stunde(12) is 0.5.
double stunde(double h) { return h / 24.0; }

// Fixture over the simulator helpers. fenster holds the logger windows handed to the dialog in
// order, so window n gets slot n. fokus and leiste record the dialog's focus requests and toolbar
// switches.
struct DialogTest : AmSimulator
{
    std::vector<std::unique_ptr<FakeFenster>> fenster;
    std::unique_ptr<LoggerLesen> dialog;
    std::vector<LoggerLesen::Feld> fokus;
    std::vector<bool> leiste;
    const Datum tag = 45658;   // 2025-01-01

    // A logger recording between two hours of `tag`, a record a minute.
    FakeFenster &logger(const QString &name, double von, double bis, int kanaele = 2)
    {
        // One record per minute over the range, plus the first: 8 to 12 gives 4 * 60 + 1 = 241
        // records.
        auto f = std::make_unique<FakeFenster>(ctx, name);
        f->m.setzeKanalzahl(kanaele);
        f->m.P_Zykluszeit = 60;
        f->m.LoggerAktiv = true;
        f->m.P_IsEchtzeitLogger = true;
        f->m.StartZeit = tag + stunde(von);
        f->m.StoppZeit = tag + stunde(bis);
        f->m.P_Datensaetze = qint32((bis - von) * 60) + 1;
        fenster.push_back(std::move(f));
        return *fenster.back();
    }

    // Without a bus: a connection that counts as open.
    void ohneBus()
    {
        // The connection counts as open without any port, so the dialog lists windows and
        // estimates RestWerte without the simulator.
        verbindung = std::make_unique<BusVerbindung>(ctx);
        verbindung->AnschlussOffen = true;
        ctx.verbindung = verbindung.get();
    }

    LoggerLesen &laden()
    {
        // A new dialog on each call, so nothing from an earlier laden carries over. Laden runs
        // only after the windows and callbacks are in place.
        dialog = std::make_unique<LoggerLesen>(ctx);
        einsetzen(*dialog, fenster);
        dialog->fokus = [this](LoggerLesen::Feld f) { fokus.push_back(f); };
        dialog->werkzeugleiste = [this](bool an) { leiste.push_back(an); };
        dialog->Laden();
        return *dialog;
    }

    QString datum(double stunden) const { return DatumText(ctx, tag + stunde(stunden)); }
    QString zeit(double stunden) const { return UhrzeitText(ctx, tag + stunde(stunden)); }
    // Writes the four range fields as text, the way the user would type them, from two day values.
    void bereich(Datum sd, Datum ed)
    {
        dialog->felder[LoggerLesen::StartDatum] = DatumText(ctx, sd);
        dialog->felder[LoggerLesen::StartZeit] = UhrzeitText(ctx, sd);
        dialog->felder[LoggerLesen::StoppDatum] = DatumText(ctx, ed);
        dialog->felder[LoggerLesen::StoppZeit] = UhrzeitText(ctx, ed);
    }
};

} // namespace

TEST_F(DialogTest, TheFieldsShowTheCommonRangeOfTheTickedLoggers)
{
    ohneBus();
    logger(QStringLiteral("A"), 8, 12);
    logger(QStringLiteral("B"), 10, 14);
    LoggerLesen &d = laden();
    EXPECT_TRUE(d.listeSichtbar);
    EXPECT_EQ(d.option, 0);
    EXPECT_EQ(d.caption, ctx.Text(17));
    // The common range is the overlap of A (8 to 12) and B (10 to 14): 10:00 to 12:00.
    EXPECT_EQ(d.felder[LoggerLesen::StartDatum], datum(10));
    EXPECT_EQ(d.felder[LoggerLesen::StartZeit], zeit(10));
    EXPECT_EQ(d.felder[LoggerLesen::StoppZeit], zeit(12));
    // All data: 241 + 241 records of two channels each.
    EXPECT_TRUE(d.okAktiv);
    // Option 0 reads all data: (241 + 241) records times 2 channels gives 964 values.
    EXPECT_EQ(verbindung->RestWerte, 964);
    EXPECT_TRUE(d.ladeInfo.startsWith(QStringLiteral("964 ") + ctx.Text(900) + QStringLiteral(", ") + ctx.Text(967)));
    // The range: 10:00 to 12:00 of both.
    d.Option(1);
    // 10:00 to 12:00 inclusive holds 121 records per logger.
    EXPECT_EQ(verbindung->RestWerte, 2 * 121 * 2);
    // Only B ticked: its own range.
    d.Haken(0, false);
    EXPECT_EQ(d.felder[LoggerLesen::StartZeit], zeit(10));
    EXPECT_EQ(d.felder[LoggerLesen::StoppZeit], zeit(14));
    EXPECT_EQ(verbindung->RestWerte, 241 * 2);
    // Nothing ticked.
    d.Haken(1, false);
    // With nothing ticked the fields show "---" and OK is off. The estimate text follows the
    // option: 732 for the range, 720 for all data.
    EXPECT_EQ(d.felder[LoggerLesen::StartZeit], QStringLiteral("---"));
    EXPECT_FALSE(d.okAktiv);
    EXPECT_EQ(d.ladeInfo, ctx.Text(732));
    d.Option(0);
    EXPECT_EQ(d.ladeInfo, ctx.Text(720));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(DialogTest, TheRangeShownInWholeSecondsLiesInsideTheCommonRange)
{
    // Times taken from the PC clock carry fractions of a second; the fields
    // show whole seconds, and the range they show passes the dialog's checks.
    ohneBus();
    FakeFenster &a = logger(QStringLiteral("A"), 8, 12);
    // A starts 0.9 s and stops 0.4 s after a full second, and B spans 7 to 14, so the common range
    // is A's. The start field shows 8:00:01 and the stop field 12:00:00, both inside A's range.
    a.m.StartZeit += 0.9 / 86400;
    a.m.StoppZeit += 0.4 / 86400;
    logger(QStringLiteral("B"), 7, 14);
    LoggerLesen &d = laden();
    EXPECT_EQ(d.felder[LoggerLesen::StartZeit], UhrzeitText(ctx, tag + stunde(8) + 1.0 / 86400));
    EXPECT_EQ(d.felder[LoggerLesen::StoppZeit], zeit(12));
    d.Option(1);
    EXPECT_TRUE(d.okAktiv);
    EXPECT_FALSE(d.ladeInfo.isEmpty()) << "the estimate for the range as shown";
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(DialogTest, RangesThatDoNotOverlapLeaveNothingToReadForTheRangeOption)
{
    ohneBus();
    // A ends at 10, before B starts at 11: there is no common range, so every field shows "---".
    logger(QStringLiteral("A"), 8, 10);
    logger(QStringLiteral("B"), 11, 14);
    LoggerLesen &d = laden();
    for (const QString &f : d.felder)
        EXPECT_EQ(f, QStringLiteral("---"));
    EXPECT_TRUE(d.okAktiv);   // all data can be read
    d.Option(1);
    // The range option has nothing to read.
    EXPECT_FALSE(d.okAktiv);
    EXPECT_EQ(d.ladeInfo, ctx.Text(732));
}

TEST_F(DialogTest, OneLoggerIsShownWithoutListOrOptionsAndNamedInTheCaption)
{
    ohneBus();
    // With one window the list and options are hidden, option 1 is preset, and the caption adds
    // the window's name after ": ".
    logger(QStringLiteral("Kühlraum"), 8, 12);
    LoggerLesen &d = laden();
    EXPECT_FALSE(d.listeSichtbar);
    EXPECT_EQ(d.option, 1);
    EXPECT_TRUE(d.felderAktiv());
    EXPECT_EQ(d.caption, ctx.Text(17) + QStringLiteral(": Kühlraum"));
    EXPECT_TRUE(d.okAktiv);
    EXPECT_EQ(verbindung->RestWerte, 241 * 2);
}

TEST_F(DialogTest, BadRangeInputIsNamedAndTheDialogStays)
{
    // Each case holds a name, the input made on a fresh dialog, the expected message text, and the
    // field that should get the focus.
    struct Fall
    {
        const char *name;
        std::function<void(DialogTest &)> eingabe;
        int text;
        int fokusFeld;   // -1: none
    };
    const Fall faelle[] = {
        {"start before 1990",
         [](DialogTest &t) { t.dialog->felder[LoggerLesen::StartDatum] = DatumText(t.ctx, datum::aus(QDate(1989, 12, 31))); },
         717, LoggerLesen::StartDatum},
        {"hour 25",
         [](DialogTest &t) {
             // Overwrites the first two characters of the stop time, taken as the hour, with "25".
             QString z = t.zeit(12);
             t.dialog->felder[LoggerLesen::StoppZeit] = z.replace(0, 2, QStringLiteral("25"));
         },
         716, LoggerLesen::StoppZeit},
        {"no date",
         [](DialogTest &t) { t.dialog->felder[LoggerLesen::StoppDatum] = QStringLiteral("morgen"); }, 715,
         LoggerLesen::StoppDatum},
        {"start after end",
         [](DialogTest &t) { t.bereich(t.tag + stunde(11), t.tag + stunde(10.5)); }, 723, -1},
    };
    ohneBus();
    logger(QStringLiteral("A"), 8, 12);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // laden makes a fresh dialog per case, so one bad input cannot leak into the next case.
        LoggerLesen &d = laden();
        meldungen.leeren();
        fokus.clear();
        f.eingabe(*this);
        // A refused range keeps the dialog open, raises no read-out flag and leaves the toolbar
        // untouched.
        EXPECT_EQ(d.Ok(), LoggerLesen::Ausgang::Bleibt);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().text, ctx.Text(f.text));
        EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
        if (f.fokusFeld >= 0) {
            EXPECT_EQ(fokus, std::vector<LoggerLesen::Feld>{LoggerLesen::Feld(f.fokusFeld)});
        }
        EXPECT_FALSE(ctx.flags.AuslesenAktiv);
        EXPECT_TRUE(leiste.empty());
        // A recount after leaving a field shows the same text.
        meldungen.leeren();
        // Leaving a field and getting focus back recounts, and the same message must come again.
        // For start after end only OK being off is checked.
        d.FeldVerlassenMelden();
        d.FokusErhalten();
        if (f.text != 723) {
            ASSERT_EQ(meldungen.gezeigt.size(), 1);
            EXPECT_EQ(meldungen.letzte().text, ctx.Text(f.text));
        }
        EXPECT_FALSE(d.okAktiv);
    }
}

TEST_F(DialogTest, AStartBeforeTheCommonStartIsRefusedButTheCommonStartItselfIsRead)
{
    // One halted logger with 300 records on the simulated port; its model is copied into window A
    // after fuelle.
    oeffne(einPort(R"({"id": "01200101", "cycle": 60, "serialValues": true, "state": "halted",
                       "recordingSince": "1d", "records": 300, "channels": [{"address": 1}]})"));
    fuelle(1, 1);
    auto f = std::make_unique<FakeFenster>(ctx, QStringLiteral("A"));
    f->m = modell;
    FakeFenster &a = *f;
    fenster.push_back(std::move(f));
    LoggerLesen &d = laden();
    // BereichBeginn is the earliest start the dialog allows. One second earlier is refused with a
    // message naming that start, with the focus on the start date, and no block read is sent.
    const Datum beginn = d.BereichBeginn;
    bereich(beginn - 1.0 / 86400, a.m.StoppZeit);
    EXPECT_EQ(d.Ok(), LoggerLesen::Ausgang::Bleibt);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(709) + DatumText(ctx, beginn) + QLatin1Char(' ') +
                                           UhrzeitText(ctx, beginn) + ctx.Text(710));
    EXPECT_EQ(meldungen.letzte().titel, d.caption);
    EXPECT_EQ(fokus.back(), LoggerLesen::StartDatum);
    EXPECT_TRUE(bus->nur(bf::BlockLesen).empty());

    meldungen.leeren();
    // Exactly BereichBeginn passes: all 300 records are read, the toolbar goes off for the
    // read-out and back on, and both flags are cleared.
    bereich(beginn, a.m.StoppZeit);
    EXPECT_EQ(d.Ok(), LoggerLesen::Ausgang::Entladen);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(a.m.daten.P_Daten_Datensaetze(), 300);
    EXPECT_EQ(leiste, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ctx.flags.AuslesenAktiv);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
}

TEST_F(DialogTest, UnsavedDataAreOfferedForSavingBeforeTheyAreReadOver)
{
    struct Fall
    {
        const char *name;
        int antwort;
        int speichernErgebnis;
        LoggerLesen::Ausgang ausgang;
        bool gelesen;
        int gespeichert;
    };
    // Rows hold the answer to the unsaved-data question, the speichernErgebnis the window reports,
    // the outcome, whether the 20 records get read and how often save-as ran. Cancel still ends
    // with Entladen but reads nothing. A save that does not succeed keeps the dialog (Bleibt) and
    // calls wiederZeigen once.
    const Fall faelle[] = {
        {"cancel at the question", mb::Cancel, 0, LoggerLesen::Ausgang::Entladen, false, 0},
        {"no", mb::No, 0, LoggerLesen::Ausgang::Entladen, true, 0},
        {"yes, saved", mb::Yes, 0, LoggerLesen::Ausgang::Entladen, true, 1},
        {"yes, save cancelled", mb::Yes, 2, LoggerLesen::Ausgang::Bleibt, false, 1},
        {"yes, save failed", mb::Yes, 75, LoggerLesen::Ausgang::Bleibt, false, 1},
    };
    oeffne(einPort(R"({"id": "01200101", "cycle": 60, "state": "halted", "recordingSince": "1d",
                       "records": 20, "channels": [{"address": 1}]})"));
    fuelle(1, 1);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.clear();
        leiste.clear();
        meldungen.leeren();
        auto neu = std::make_unique<FakeFenster>(ctx, QStringLiteral("A"));
        neu->m = modell;
        // Each row starts with a new window whose data are marked unsaved, so the question is
        // asked.
        neu->sitzung.setzeUngespeichert(true);
        neu->speichernErgebnis = f.speichernErgebnis;
        FakeFenster &a = *neu;
        fenster.push_back(std::move(neu));
        int wiedergezeigt = 0;
        LoggerLesen &d = laden();
        d.wiederZeigen = [&] { ++wiedergezeigt; };
        d.Option(0);
        // The next message is answered with this row's answer.
        meldungen.antworte(f.antwort);
        EXPECT_EQ(d.Ok(), f.ausgang);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().text, ctx.Text(722));
        EXPECT_EQ(meldungen.letzte().stil, mb::YesNoCancel + mb::Question);
        EXPECT_EQ(a.speichern, f.gespeichert);
        EXPECT_EQ(a.m.daten.P_Daten_Datensaetze(), f.gelesen ? 20 : 0);
        EXPECT_EQ(wiedergezeigt, f.ausgang == LoggerLesen::Ausgang::Bleibt ? 1 : 0);
        // The toolbar is switched off and on again in every row, even where nothing was read.
        EXPECT_EQ(leiste, (std::vector<bool>{false, true}));
        EXPECT_FALSE(ctx.flags.AuslesenAktiv);
    }
}

TEST_F(DialogTest, TwoLoggersAreReadOneAfterTheOtherAndCancelStopsTheRest)
{
    // A has two channels and 300 records, B one channel and 100: 300 * 2 + 100 = 700 values to
    // read.
    oeffne(einPort(R"({"id": "01200101", "cycle": 60, "serialValues": true, "state": "halted",
                       "recordingSince": "1d", "records": 300, "channels": [{"address": 1}, {}]},
                      {"id": "01200201", "cycle": 60, "serialValues": true, "state": "halted",
                       "recordingSince": "1d", "records": 100, "channels": [{"address": 8}]})"));
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde == 0 ? "both read" : "cancelled in the first");
        fenster.clear();
        fuelle(1, 2);
        auto a = std::make_unique<FakeFenster>(ctx, QStringLiteral("A"));
        a->m = modell;
        fuelle(8, 1);
        auto b = std::make_unique<FakeFenster>(ctx, QStringLiteral("B"));
        b->m = modell;
        fenster.push_back(std::move(a));
        fenster.push_back(std::move(b));
        LoggerLesen &d = laden();
        EXPECT_EQ(verbindung->RestWerte, 700);
        // With cancelNach 0 both loggers are read in full. With 4, A stops at 255 of 300 records,
        // B is never read and its 100 values stay in RestWerte, yet Ok still ends with Entladen.
        fortschritt.cancelNach = runde == 0 ? 0 : 4;
        fortschritt.auffrischungen = 0;
        EXPECT_EQ(d.Ok(), LoggerLesen::Ausgang::Entladen);
        EXPECT_EQ(fenster[0]->m.daten.P_Daten_Datensaetze(), runde == 0 ? 300 : 255);
        EXPECT_EQ(fenster[1]->m.daten.P_Daten_Datensaetze(), runde == 0 ? 100 : 0);
        EXPECT_EQ(verbindung->RestWerte, runde == 0 ? 0 : 100);   // B's values are left
    }
}

TEST_F(DialogTest, OneRecordingOfAMultiRecordingLoggerIsSelectedAndRead)
{
    // A stopped multi-recording logger with two recordings: 100 records every 10 minutes, then 50
    // every minute.
    oeffne(einPort(R"({"id": "01200102", "cycle": 60, "multiRecording": true, "serialValues": true,
                       "state": "stopped",
                       "recordings": [{"startAgo": "10d", "cycle": "10m", "records": 100},
                                      {"startAgo": "5d", "cycle": "1m", "records": 50}],
                       "channels": [{"address": 5}]})"));
    fuelle(5, 1);
    auto f = std::make_unique<FakeFenster>(ctx, QStringLiteral("M"));
    f->m = modell;
    FakeFenster &m = *f;
    fenster.push_back(std::move(f));
    dialog.reset();
    dialog = std::make_unique<LoggerLesen>(ctx);
    // SingleFile reads one recording. SF_LoggerIndex 1 matches the single window in slot 1, and
    // SF_FileIndex 0 is the first recording, shown as "#01" in the caption. Only its 100 records
    // count.
    dialog->SingleFile = true;
    dialog->SF_LoggerIndex = 1;
    dialog->SF_FileIndex = 0;
    einsetzen(*dialog, fenster);
    dialog->Laden();
    EXPECT_EQ(dialog->caption, ctx.Text(17) + QStringLiteral(": M, ") + ctx.Text(600) + QStringLiteral(" #01"));
    EXPECT_EQ(m.m.Info_LMA_AufzeichnungsIndex, 0);
    EXPECT_EQ(verbindung->RestWerte, 100);
    EXPECT_EQ(dialog->Ok(), LoggerLesen::Ausgang::Entladen);
    // One AufzeichnungWaehlen command with nummerVorher 0 selects the recording. The data then
    // take its 10-minute cycle as 600.
    const auto wahl = bus->nur(bf::AufzeichnungWaehlen);
    ASSERT_EQ(wahl.size(), 1u);
    EXPECT_EQ(wahl[0].nummerVorher, 0);
    EXPECT_EQ(m.m.daten.P_Daten_Datensaetze(), 100);
    EXPECT_EQ(m.m.daten.DatenZyklus(), 600);
    EXPECT_EQ(m.m.DatenAufzeichnungsIndex, 0);

    // A recording that cannot be selected is not read.
    m.m.daten.leeren();
    m.sitzung.setzeUngespeichert(false);
    meldungen.leeren();
    // The hook returns true, with NichtWiederholen36 in r, only for AufzeichnungWaehlen; for every
    // other command it returns false.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        if (befehl != bf::AufzeichnungWaehlen)
            return false;
        r = kv::NichtWiederholen36;
        return true;
    };
    dialog->Laden();
    // A failed selection still ends with Entladen, but reads nothing and shows one critical
    // message.
    EXPECT_EQ(dialog->Ok(), LoggerLesen::Ausgang::Entladen);
    EXPECT_TRUE(m.m.daten.leer());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Critical);
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("0"));
}

TEST_F(DialogTest, TheListNamesTheSelectedRecordingAndLeavesEmptyLoggersOut)
{
    ohneBus();
    FakeFenster &a = logger(QStringLiteral("A"), 8, 12);
    // A becomes a multi-recording logger with 3 recordings, index 1 selected and their infos not
    // yet loaded.
    a.m.Info_LoggerMehrfach = true;
    a.m.Info_LMA_Anzahl = 3;
    a.m.Info_LMA_InfosGeladen = false;
    a.m.Info_LMA_AufzeichnungsIndex = 1;
    a.m.aufzeichnungen.resize(3);
    for (auto &r : a.m.aufzeichnungen) {
        r.AufzeichnungStart = tag + stunde(8);
        r.AufzeichnungEnde = tag + stunde(12);
        r.AufzeichnungZyklus = 60;
        r.AufzeichnungDatensaetze = 241;
    }
    FakeFenster &leer = logger(QStringLiteral("leer"), 8, 8);
    // A logger with no records is left out of the list, so B becomes row 1 yet keeps slot 3.
    leer.m.P_Datensaetze = 0;
    logger(QStringLiteral("B"), 9, 12);
    LoggerLesen &d = laden();
    ASSERT_EQ(d.zeilen.size(), 2);
    // A's recordings list (never read) was asked for.
    EXPECT_TRUE(a.sitzung.steuerung().anzeige().aufzeichnungenTab);
    // AufzeichnungsIndex 1 appears as "#02", numbered from 1 with two digits.
    EXPECT_EQ(d.zeilen[0].name, QStringLiteral("A ") + ctx.Text(600) + QStringLiteral(" #02"));   // the selection is kept
    EXPECT_EQ(d.zeilen[0].slot, 1);
    EXPECT_EQ(d.zeilen[1].name, QStringLiteral("B"));
    EXPECT_EQ(d.zeilen[1].slot, 3);
}

TEST_F(DialogTest, WithoutAnOpenConnectionNothingIsListed)
{
    // Neither ohneBus nor a simulator port: without an open connection the list stays empty.
    // LeseDialogAktiv stays set from Laden until Abbrechen.
    logger(QStringLiteral("A"), 8, 12);
    LoggerLesen &d = laden();
    EXPECT_TRUE(d.zeilen.isEmpty());
    EXPECT_FALSE(d.okAktiv);
    EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
    d.Abbrechen();
    EXPECT_TRUE(d.Cancel);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
}

TEST_F(DialogTest, ARangeThatBeginsAfterTheLastRecordIsRefused)
{
    oeffne(einPort(R"({"id": "01200101", "cycle": 60, "serialValues": true, "state": "halted",
                       "recordingSince": "1d", "records": 300, "channels": [{"address": 1}]})"));
    fuelle(1, 1);
    auto f = std::make_unique<FakeFenster>(ctx, QStringLiteral("A"));
    f->m = modell;
    FakeFenster &a = *f;
    fenster.push_back(std::move(f));
    LoggerLesen &d = laden();
    d.Option(1);
    // A range starting one hour after BereichEnde is refused with text 80 before any block is
    // read.
    bereich(d.BereichEnde + stunde(1), d.BereichEnde + stunde(2));
    EXPECT_EQ(d.Ok(), LoggerLesen::Ausgang::Bleibt);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(80));
    EXPECT_TRUE(bus->nur(bf::BlockLesen).empty());
    EXPECT_TRUE(a.m.daten.leer());
}
