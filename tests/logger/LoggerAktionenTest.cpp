// The direct actions of a logger window and its recordings list, against the simulator.
#include "LoggerTestHilfe.h"

#include "base/Meldungen.h"
#include "base/Zeittexte.h"

using namespace loggertest;

namespace {

struct Aktionen : AmSimulator
{
};

// One module per state. A stopped module goes on without a question. Halted and waiting-external
// ones ask and clear the memory only on Yes. A recording one warns and refuses even on Yes.
TEST_F(Aktionen, StoppUndLoeschenFragenJeNachZustand)
{
    const QByteArray json = einPort(R"(
        {"id": "01200101", "state": "stopped", "channels": [{"address": 1}]},
        {"id": "01200102", "state": "halted", "recordingSince": "1h", "channels": [{"address": 2}]},
        {"id": "01200103", "state": "recording", "recordingSince": "1h", "channels": [{"address": 3}]},
        {"id": "01200104", "state": "waiting-external", "channels": [{"address": 4}]})");
    // An empty frage means no question is expected, and leerDanach means the memory must be
    // cleared afterwards.
    struct Fall
    {
        qint16 adresse;
        int antwort;
        bool weiter;
        QString frage;
        int symbol;
        bool leerDanach;
    };
    const Fall faelle[] = {
        {1, mb::Yes, true, QString(), 0, true},
        {2, mb::No, false, ctx.Text(770) + "\n" + ctx.Text(771), mb::Question, false},
        {2, mb::Yes, true, ctx.Text(770) + "\n" + ctx.Text(771), mb::Question, true},
        {3, mb::Yes, false, ctx.Text(772) + "\n" + ctx.Text(773), mb::Exclamation, false},
        {4, mb::No, false, ctx.Text(774) + "\n" + ctx.Text(775), mb::Question, false},
        {4, mb::Yes, true, ctx.Text(774) + "\n" + ctx.Text(775), mb::Question, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.adresse << " " << f.antwort);
        // Each case reopens the scenario, so a memory cleared in one case does not change the
        // state the next case starts from.
        oeffne(json);
        LoggerSteuerung &s = logger(f.adresse);
        ASSERT_TRUE(s.Laden());
        meldungen.leeren();
        meldungen.antworte(f.antwort);
        int registerGelesen = 0;
        // Counts the settings rereads, which are expected only when a question was answered and
        // the memory cleared.
        s.EinstellungenNeuLesen = [&] { ++registerGelesen; };
        EXPECT_EQ(s.StoppUndLoeschenFragen(), f.weiter);
        if (f.frage.isEmpty()) {
            EXPECT_TRUE(meldungen.gezeigt.isEmpty());
        } else {
            ASSERT_FALSE(meldungen.gezeigt.isEmpty());
            EXPECT_EQ(meldungen.gezeigt[0].text, f.frage);
            EXPECT_EQ(mb::symbol(meldungen.gezeigt[0].stil), f.symbol);
            // A question that ends in a cleared memory has No as its default.
            if (f.symbol == mb::Question) {
                EXPECT_TRUE(meldungen.gezeigt[0].stil & mb::DefaultButton2);
            }
        }
        if (f.leerDanach) {
            EXPECT_FALSE(modell.LoggerAktiv);
            EXPECT_EQ(modell.P_Datensaetze, 0);
            EXPECT_EQ(registerGelesen > 0, !f.frage.isEmpty());
        } else {
            EXPECT_EQ(registerGelesen, 0);
        }
    }
}

TEST_F(Aktionen, StopUndClearMeldenBusfehler)
{
    oeffne(einPort(R"({"id": "01200102", "state": "recording", "recordingSince": "1h", "channels": [{"address": 2}]})"));
    LoggerSteuerung &s = logger(2);
    ASSERT_TRUE(s.Laden());
    ASSERT_TRUE(s.LoggerStop());
    EXPECT_TRUE(modell.P_LoggerHalted);
    EXPECT_GT(modell.P_Datensaetze, 0);
    // The hook fails only the recording command, with the code that must not be retried, so the
    // clear fails after the stop succeeded.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = kv::NichtWiederholen36;
        return befehl == kv::befehl::Aufzeichnung;
    };
    meldungen.leeren();
    EXPECT_FALSE(s.LoggerClear());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    // The message title joins text 14 and the window caption; the text is the bus error text for
    // that code.
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(14) + ": " + s.Caption());
    EXPECT_EQ(meldungen.letzte().text, verbindung->BusFehlerText(kv::NichtWiederholen36));
    bus->vorher = nullptr;
    EXPECT_TRUE(s.LoggerClear());
    EXPECT_EQ(modell.P_Datensaetze, 0);
    EXPECT_FALSE(modell.LoggerAktiv);
}

TEST_F(Aktionen, UhrStellenUndAlarmReset)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(8);   // clock 17 minutes fast
    // No is preset as the answer to any question loading asks.
    meldungen.antworte(mb::No);
    ASSERT_TRUE(s.Laden());
    // The difference is in days: 1020 s is 0.0118 days.
    EXPECT_NEAR(modell.P_Loggertime - uhr.jetzt(), 1020.0 / 86400, 1e-6);
    ctx.flags.AuslesenAktiv = true;   // refused during a read-out
    s.UhrStellen();
    EXPECT_EQ(sim->aufrufe(8, kv::befehl::EchtzeitSetzen), 0);
    ctx.flags.AuslesenAktiv = false;
    s.UhrStellen();
    // After setting, the clock read back agrees with the test clock to within one second.
    ASSERT_TRUE(s.LeseEchtzeit());
    EXPECT_NEAR(modell.P_Loggertime, uhr.jetzt(), 1.0 / 86400);

    // Alarm reset: channel by channel, the first failure ends it.
    LoggerSteuerung &s2 = logger(2);
    ASSERT_TRUE(s2.Laden());
    s2.AlarmReset();
    // Logger 2 has channels at addresses 2 and 3, and each gets one status write.
    EXPECT_EQ(sim->aufrufe(2, kv::befehl::StatusSchreiben), 1);
    EXPECT_EQ(sim->aufrufe(3, kv::befehl::StatusSchreiben), 1);
    // Makes the status write at address 2 fail with a checksum error; address 3's count stays 1,
    // so the reset stops at the first failure with one Information message.
    sim->setzeErgebnis(2, kv::befehl::StatusSchreiben, 1, kv::Pruefsumme);
    meldungen.leeren();
    s2.AlarmReset();
    EXPECT_EQ(sim->aufrufe(3, kv::befehl::StatusSchreiben), 1);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Information);
}

TEST_F(Aktionen, AufzeichnungenWerdenGelistetUndBeiFehlernSpaeterErgaenzt)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(4);   // two finished recordings and a running one
    ASSERT_TRUE(s.Laden());
    ASSERT_EQ(modell.Info_LMA_Anzahl, 3);
    // Three recordings give seven table rows, and the recordings cell starts with the count "3 (".
    EXPECT_EQ(s.anzeige().loggerZeilen, 7);
    EXPECT_TRUE(s.anzeige().loggerTabelle[LoggerAnzeige::Aufzeichnungen].startsWith("3 ("));
    // The second recording fails at first: the list stays not loaded.
    sim->setzeErgebnis(4, kv::befehl::AufzeichnungInfo, 2, kv::Pruefsumme);
    meldungen.leeren();
    s.AufzeichnungenDarstellen();
    EXPECT_FALSE(modell.Info_LMA_InfosGeladen);
    EXPECT_EQ(s.anzeige().aufzeichnungen.size(), 1);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
    // The next visit goes on from there.
    s.AufzeichnungenDarstellen();
    ASSERT_TRUE(modell.Info_LMA_InfosGeladen);
    ASSERT_EQ(s.anzeige().aufzeichnungen.size(), 3);
    // Four info reads in all: the first succeeds and the second fails on the first visit, and the
    // second visit reads only the second and third instead of starting over.
    EXPECT_EQ(sim->aufrufe(4, kv::befehl::AufzeichnungInfo), 4);
    const AufzeichnungsZeile &z = s.anzeige().aufzeichnungen[0];
    EXPECT_EQ(z.nummer, QStringLiteral("01"));
    // Recordings are numbered from "01", zero-padded, with their record count and their cycle as
    // duration text.
    EXPECT_EQ(z.datensaetze, QStringLiteral("2880"));
    EXPECT_EQ(z.zyklus, DauerText(ctx, 600));
    const Aufzeichnung &a0 = modell.aufzeichnungen[0];
    // 2880 records at 600 s span 2879 × 600 / 86400 ≈ 19.99 days from start to end.
    EXPECT_NEAR(a0.AufzeichnungEnde - a0.AufzeichnungStart, 2879 * 600.0 / 86400, 1e-9);
    EXPECT_EQ(modell.Info_LMA_AufzeichnungsIndex, 2);
    s.AufzeichnungWaehlen(1);
    EXPECT_EQ(modell.Info_LMA_AufzeichnungsIndex, 1);
    EXPECT_DOUBLE_EQ(modell.P_LoggerStart(), modell.aufzeichnungen[1].AufzeichnungStart);
    // An index beyond the three recordings falls back to 0.
    s.AufzeichnungWaehlen(7);
    EXPECT_EQ(modell.Info_LMA_AufzeichnungsIndex, 0);
    // Loaded: no further bus traffic.
    s.AufzeichnungenDarstellen();
    EXPECT_EQ(sim->aufrufe(4, kv::befehl::AufzeichnungInfo), 4);
}

TEST_F(Aktionen, EinStillesFensterListetDieAufzeichnungenBeimLadenUndWaehltDieLetzte)
{
    oeffne(sim::Szenario::standard(), 2);
    // true makes the window silent: loading lists the recordings without messages and selects the
    // last, the third.
    LoggerSteuerung &s = logger(4, true);
    ASSERT_TRUE(s.Laden());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_TRUE(modell.Info_LMA_InfosGeladen);
    ASSERT_EQ(modell.aufzeichnungen.size(), 3);
    EXPECT_EQ(modell.Info_LMA_AufzeichnungsIndex, 2);
    EXPECT_EQ(sim->aufrufe(4, kv::befehl::AufzeichnungWaehlen), 4);   // each listed, then the last again
}

TEST_F(Aktionen, AufzeichnungswerteAusserhalbDerGrenzenWerdenMinusEins)
{
    oeffne(sim::Szenario::standard(), 2);
    // The hook runs after each transfer and overwrites the info answer with a record count and a
    // cycle outside what the record accepts.
    bus->nachher = [](int16_t, int16_t befehl, double *wert, int32_t *, int16_t &) {
        if (befehl == kv::befehl::AufzeichnungInfo) {
            wert[0] = 4294967295.0;
            wert[2] = 40000;
        }
    };
    LoggerSteuerung &s = logger(4);
    ASSERT_TRUE(s.Laden());
    s.AufzeichnungenDarstellen();
    ASSERT_EQ(modell.aufzeichnungen.size(), 3);
    EXPECT_EQ(modell.aufzeichnungen[0].AufzeichnungDatensaetze, -1);
    EXPECT_EQ(modell.aufzeichnungen[0].AufzeichnungZyklus, -1);
    // Both values become -1, and the start then equals the end.
    EXPECT_DOUBLE_EQ(modell.aufzeichnungen[0].AufzeichnungStart, modell.aufzeichnungen[0].AufzeichnungEnde);
    // A recording count the logger cannot have is capped, not allocated.
    bus->nachher = [](int16_t, int16_t befehl, double *, int32_t *nummer, int16_t &) {
        if (befehl == kv::befehl::AufzeichnungenZahl)
            *nummer = 2000000000;
    };
    s.LeseLoggerZustand();
    // A recording count of two billion is capped at 32767.
    EXPECT_EQ(modell.Info_LMA_Anzahl, 32767);
}

} // namespace
