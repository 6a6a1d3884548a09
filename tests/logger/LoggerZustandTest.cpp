// The live state of a logger window: clock poll, state read, state texts,
// battery and measured values, against the simulator.
#include "LoggerTestHilfe.h"

#include "base/Meldungen.h"
#include "base/Zahlen.h"
#include "base/Zeittexte.h"
#include "logger/LoggerTexte.h"

using namespace loggertest;

namespace {

struct Zustand : AmSimulator
{
    // Polls like the main timer: every 400 ms, `n` times.
    void polle(LoggerSteuerung &s, int n)
    {
        for (int i = 0; i < n; ++i) {
            vor(0.4);
            ASSERT_TRUE(s.LeseEchtzeit());
        }
    }
};

// Logger 7 in the standard scenario has no clock, so the load must leave P_IsEchtzeitLogger false
// and hide the clock button.
TEST_F(Zustand, OhneUhrZeigtDieLoggerzeitDiePcZeitUndKeinenUhrKnopf)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(7);
    ASSERT_TRUE(s.Laden());
    EXPECT_FALSE(modell.P_IsEchtzeitLogger);
    EXPECT_FALSE(s.anzeige().uhrKnopf);
    vor(5);
    ASSERT_TRUE(s.LeseEchtzeit());
    // Without a clock of its own, the logger time equals the PC clock exactly, here 5 s after the
    // load.
    EXPECT_DOUBLE_EQ(modell.P_Loggertime, uhr.jetzt());
    EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Loggerzeit], loggertext::DatumZeitLang(ctx, uhr.jetzt()));
    EXPECT_EQ(sim->aufrufe(7, kv::befehl::EchtzeitLesen), 1);   // asked once at the load, never again
    // Recording for 2 h at 30 s: the last record is at most one cycle old.
    EXPECT_EQ(s.anzeige().zustand, ctx.Text(671));
    // These values are in days, so 31.0 / 86400 is one 30-second cycle plus a second. The span
    // from start to stop is one cycle less than the records, e.g. 241 records give 240 × 30 s.
    EXPECT_GT(modell.P_Datensaetze, 200);
    EXPECT_LE(uhr.jetzt() - modell.StoppZeit, 31.0 / 86400);
    EXPECT_NEAR(modell.StoppZeit - modell.StartZeit, (modell.P_Datensaetze - 1) * 30.0 / 86400, 1e-9);
}

// Logger 1 has a clock, so the clock read's result decides between showing an error and treating
// the connection as lost.
TEST_F(Zustand, DieUhrAntwortEntscheidetUeberUhrFehlerUndVerlusteneVerbindung)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(1);
    ASSERT_TRUE(s.Laden());
    ASSERT_TRUE(modell.P_IsEchtzeitLogger);
    int16_t uhrAntwort = kv::Pruefsumme;
    // The hook answers only the clock read, with whatever uhrAntwort holds at call time; it
    // returns false for every other command so that those still reach the simulator.
    bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = uhrAntwort;
        return befehl == kv::befehl::EchtzeitLesen;
    };
    // A failed read other than -38 is shown and the logger keeps its clock.
    vor(31);
    EXPECT_TRUE(s.LeseEchtzeit());
    EXPECT_TRUE(modell.P_IsEchtzeitLogger);
    EXPECT_TRUE(s.anzeige().uhrKnopf);
    // Row 0 of the logger table shows the error word followed by the failing code as a number.
    EXPECT_EQ(s.anzeige().loggerTabelle[0], ctx.FehlerWort() + QString::number(kv::Pruefsumme));
    // The next poll asks again (no 30-second cache after a failure).
    const int vorher = sim->aufrufe(1, kv::befehl::EchtzeitLesen);
    // With the hook removed, the next read reaches the simulator only 0.4 s later, so a failed
    // read must not have started the cache.
    bus->vorher = nullptr;
    vor(0.4);
    EXPECT_TRUE(s.LeseEchtzeit());
    EXPECT_EQ(sim->aufrufe(1, kv::befehl::EchtzeitLesen), vorher + 1);
    EXPECT_NEAR(modell.P_Loggertime, uhr.jetzt(), 1e-6);

    // -23: the connection is lost.
    uhrAntwort = kv::KeineAntwort;
    bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = uhrAntwort;
        return befehl == kv::befehl::EchtzeitLesen;
    };
    // The list is cleared so that the single message raised by the lost connection can be counted.
    meldungen.leeren();
    vor(31);
    // Unlike the checksum failure above, a missing answer makes LeseEchtzeit return false.
    EXPECT_FALSE(s.LeseEchtzeit());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(703));
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
}

// The counts are taken after the load, so the differences below come from polling alone.
TEST_F(Zustand, DasPollingFragtUhrZaehlerUndZustandImTaktDerAbfragen)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(1);
    ASSERT_TRUE(s.Laden());
    const int uhr0 = sim->aufrufe(1, kv::befehl::EchtzeitLesen);
    const int zaehler0 = sim->aufrufe(1, kv::befehl::Datensaetze);
    const int zustand0 = sim->aufrufe(1, kv::befehl::Zustand);
    // Resetting the poll counter puts the full state read at a known poll, the 11th.
    s.EchtzeitZaehler = 0;
    polle(s, 8);   // 3.2 s: within the 30-second clock cache
    EXPECT_EQ(sim->aufrufe(1, kv::befehl::EchtzeitLesen), uhr0);
    // Eight polls at 0.4 s read the record count twice and the clock not at all.
    EXPECT_EQ(sim->aufrufe(1, kv::befehl::Datensaetze) - zaehler0, 2 + 0);
    EXPECT_NEAR(modell.P_Loggertime, uhr.jetzt(), 1e-6);   // the clock runs on between reads
    // Three more polls make 11; afterwards the counter is back at 0.
    polle(s, 3);   // the 11th poll: a full state read
    EXPECT_EQ(s.EchtzeitZaehler, 0);
    EXPECT_GE(sim->aufrufe(1, kv::befehl::Zustand) - zustand0, 1);
    // 80 polls are 32 s, past the 30-second cache, so exactly one more clock read is expected.
    polle(s, 80);  // 32 s more: the clock is read again
    EXPECT_EQ(sim->aufrufe(1, kv::befehl::EchtzeitLesen), uhr0 + 1);
    // A new record (cycle 60 s) is counted.
    const qint32 vorher = modell.P_Datensaetze;
    // 160 polls are 64 s, longer than the 60-second cycle, so the count must grow by at least one
    // record.
    polle(s, 160);
    EXPECT_GT(modell.P_Datensaetze, vorher);
    EXPECT_TRUE(s.anzeige().loggerTabelle[LoggerAnzeige::Datensaetze].startsWith(QString::number(modell.P_Datensaetze)));
    EXPECT_EQ(s.anzeige().keineDaten, ctx.Text(778) + "\n" + ctx.Text(782) + "\n" + ctx.Text(783));
}

// ZustandsText turns a state code and a value into the display text and also sets P_LoggerHalted.
TEST_F(Zustand, ZustandsTexte)
{
    oeffne(sim::Szenario::standard(), 2);
    LoggerSteuerung &s = logger(7);   // no clock
    ASSERT_TRUE(s.Laden());
    const QString nl = QStringLiteral(", \n");
    // A start time in minutes for a logger without clock.
    const QString start = s.ZustandsText(2, 90);
    const QString in90 = s.StartzeitText;
    EXPECT_EQ(start, ctx.Text(675) + in90 + nl + ctx.Text(676));
    struct Fall { int zustand; double wert; QString text; bool angehalten; };
    // Only state 7 sets the halted flag. The rows that follow it expect false, so each call must
    // clear the flag again. State 3 gives an empty text.
    const Fall faelle[] = {
        {0, 0, ctx.Text(670), false},
        {1, 12, ctx.Text(671), false},
        {2, 0, ctx.Text(672) + nl + ctx.Text(673), false},
        {4, 0, ctx.Text(672) + nl + ctx.Text(674), false},
        {4, 90, ctx.Text(675) + in90 + nl + ctx.Text(677), false},
        {6, 90, ctx.Text(678) + " " + in90, false},
        {7, 0, ctx.Text(679), true},
        {3, 0, QString(), false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(s.ZustandsText(f.zustand, f.wert), f.text) << f.zustand << " " << f.wert;
        EXPECT_EQ(modell.P_LoggerHalted, f.angehalten);
    }
    // State 6 with 0 on a logger without clock: the present date and time.
    vor(3600);
    // An hour later, state 6 with value 0 shows the present date and time joined by text 964.
    const QString jetzt = DatumText(ctx, uhr.jetzt()) + " " + ctx.Text(964) + " " + UhrzeitText(ctx, uhr.jetzt());
    EXPECT_EQ(s.ZustandsText(6, 0), ctx.Text(678) + " " + jetzt);
}

TEST_F(Zustand, EinWartenderUhrloggerZeigtSeineStartzeit)
{
    oeffne(einPort(R"({"id": "01200101", "state": "waiting-time", "startIn": "2h", "channels": [{"address": 1}]})"));
    LoggerSteuerung &s = logger(1);
    ASSERT_TRUE(s.Laden());
    // The scenario starts in 2 h, i.e. 2/24 of a day after the shared clock's present.
    const Datum start = uhr.jetzt() + 2.0 / 24;
    EXPECT_EQ(s.anzeige().zustand,
              ctx.Text(678) + " " + DatumText(ctx, start) + " " + ctx.Text(964) + " " + UhrzeitText(ctx, start));
    // A logger still waiting to start counts as active, although it holds no records and its
    // first-record row shows "--".
    EXPECT_TRUE(modell.LoggerAktiv);
    EXPECT_EQ(modell.P_Datensaetze, 0);
    EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Erste], QStringLiteral("--"));
}

TEST_F(Zustand, BatterieBeiHundertProzentErstNachDemSchwachBitWiederGelesen)
{
    oeffne(einPort(R"({"id": "01200101", "battery": 100, "channels": [{"address": 1}]},
                      {"id": "01200102", "battery": 100, "channels": [{"address": 2, "status": 32768}]})"));
    LoggerSteuerung &s = logger(1);
    ASSERT_TRUE(s.Laden());
    // Both modules report 100%. The second channel's status 32768 carries the battery-low bit
    // described below.
    EXPECT_EQ(s.anzeige().batterieBalken, 100);
    EXPECT_EQ(s.anzeige().batterieText, QStringLiteral("100%"));
    const int gelesen = sim->aufrufe(1, kv::befehl::Batterie);
    // Five state reads and value refreshes at 100% send no further battery read.
    for (int i = 0; i < 5; ++i) {
        s.LeseLoggerZustand();
        s.ZeigeMesswerte();
    }
    EXPECT_EQ(sim->aufrufe(1, kv::befehl::Batterie), gelesen);
    EXPECT_FALSE(s.anzeige().batterieRot);

    // The battery-low bit in a status word: red, and the next state read asks.
    LoggerSteuerung &s2 = logger(2);
    ASSERT_TRUE(s2.Laden());
    EXPECT_TRUE(s2.anzeige().batterieRot);
    const int vorher = sim->aufrufe(2, kv::befehl::Batterie);
    // Only the first state read after the low bit asks for the battery; the second one does not.
    s2.LeseLoggerZustand();
    EXPECT_EQ(sim->aufrufe(2, kv::befehl::Batterie), vorher + 1);
    s2.LeseLoggerZustand();
    EXPECT_EQ(sim->aufrufe(2, kv::befehl::Batterie), vorher + 1);
}

TEST_F(Zustand, MessfehlerImStatusZeigtFehlerStattWert)
{
    oeffne(einPort(R"({"id": "04200207", "channels": [
        {"address": 2, "unit": 1, "decimals": 1, "signal": {"shape": "constant", "mean": 21.25, "noise": 0}},
        {"unit": 10, "decimals": 0, "status": 8}]})"));
    LoggerSteuerung &s = logger(2);
    ASSERT_TRUE(s.Laden());
    ASSERT_EQ(s.anzeige().messwerte.size(), 2);
    const MesswertSpalte &gut = s.anzeige().messwerte[0];
    const MesswertSpalte &fehler = s.anzeige().messwerte[1];
    // The constant 21.25 at one decimal is expected in the same text as 21.3, followed by the
    // channel's unit.
    EXPECT_EQ(gut.wert, DezimalText(ctx, 21.3, 1) + " " + modell.kanal[0].EinheitText);
    EXPECT_EQ(gut.status, QStringLiteral("ok"));
    EXPECT_FALSE(gut.statusRot);
    // The channel with status 8 shows text 702 instead of a value, and its status is red and not
    // empty.
    EXPECT_EQ(fehler.wert, ctx.Text(702));
    EXPECT_TRUE(fehler.statusRot);
    EXPECT_FALSE(fehler.status.isEmpty());
    // A module's error value (100000000 and more) shows its error text.
    bus->nachher = [](int16_t adresse, int16_t befehl, double *wert, int32_t *, int16_t &) {
        if (adresse == 2 && befehl == kv::befehl::Messwert)
            *wert = 100000003.0;
    };
    s.ZeigeMesswerte();
    EXPECT_EQ(s.anzeige().messwerte[0].wert, verbindung->FehlerwertText(16355.0));
    // A lost connection ends the refresh.
    bus->nachher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        if (befehl == kv::befehl::Messwert)
            r = kv::Verbindung37;
    };
    // The result Verbindung37 on a measured-value read makes ZeigeMesswerte return false.
    EXPECT_FALSE(s.ZeigeMesswerte());
}

TEST_F(Zustand, UnplausibleZyklenUndZaehlerWerdenAlsFehlerGezeigt)
{
    oeffne(einPort(R"({"id": "01200101", "state": "recording", "recordingSince": "1h", "channels": [{"address": 1}]})"));
    // The hook corrupts the cycle and count reads during the load, before the core is made.
    bus->nachher = [](int16_t, int16_t befehl, double *, int32_t *nummer, int16_t &) {
        if (befehl == kv::befehl::ZyklusLesen)
            *nummer = 0;
        if (befehl == kv::befehl::Datensaetze)
            *nummer = -5;
    };
    LoggerSteuerung &s = logger(1);
    ASSERT_TRUE(s.Laden());
    EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Zyklus], ctx.FehlerWort() + "0");
    EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Datensaetze], ctx.FehlerWort() + "-5");
    // The implausible count is not taken over: the model keeps 0 records, and its start equals its
    // stop.
    EXPECT_EQ(modell.P_Datensaetze, 0);
    EXPECT_EQ(modell.StartZeit, modell.StoppZeit);
}

} // namespace
