/*
 * Gives the read-out tests one fixture, AmSimulator, whose program clock and simulator clock are
 * the same TestUhr, so time spent by the simulator moves the program's time too. oeffne builds the
 * simulator from a JSON scenario and wraps it in the logging bus. It then opens port 1 through a
 * BusVerbindung reached via ctx. fuelle queries the module to fill the LoggerModell and builds a
 * LoggerSpeicherLesen over it, with hooks that only count. Calls have to go oeffne, then fuelle,
 * then lies or liesAlles, since each uses what the previous one set up.
 */
#pragma once
// Read-out tests against the simulated bus: one clock shared by the program
// and the simulator, a connection on port 1, a bus that logs every transfer
// and lets a test answer single ones, and a logger record filled the way the
// logger window's state read fills it.
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSpeicherLesen.h"
#include "sim/SimBus.h"
#include "support/EingriffBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace lesetest {

using testbus::Transfer;
using ProtokollBus = testbus::EingriffBus;

// The progress window as a test sees it: remembers what was shown, and
// presses Cancel when `cancelNach` refreshes have passed (0: never).
class TestFortschritt final : public Fortschritt
{
public:
    // Showing the window clears an earlier Cancel, so each progress run starts uncancelled.
    void zeigen() override { m_cancel = false; offen = true; }
    void schliessen() override { offen = false; }
    bool sichtbar() const override { return offen; }
    void setzeTitel(const QString &t) override { titel = t; }
    void setzeWert(int p) override { werte.push_back(p); }
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &t) override { rest = t; }
    void restOben(bool) override {}
    void setzeShowCancel(bool) override { m_cancel = false; }
    bool cancel() const override { return m_cancel; }
    void setzeCancel(bool g) override { m_cancel = g; }
    // Only the refresh whose count equals cancelNach sets Cancel: with cancelNach 3 the third
    // refresh presses it, and since nothing clears it, it stays pressed afterwards.
    void auffrischen() override
    {
        ++auffrischungen;
        if (cancelNach > 0 && auffrischungen == cancelNach)
            m_cancel = true;
    }

    bool offen = false;
    QString titel, rest;
    std::vector<int> werte;
    int auffrischungen = 0;
    int cancelNach = 0;

private:
    bool m_cancel = false;
};

// Wraps one or more module objects, comma-separated by the caller, in a scenario with zero latency
// and a single port 1.
inline QByteArray einPort(const QByteArray &module)
{
    return QByteArray(R"({"latency": 0, "ports": [{"port": 1, "modules": [)") + module + "]}]}";
}

struct AmSimulator : ::testing::Test
{
    TestUhr uhr{45658.5};
    // The simulator reads and advances the test clock; its pauses are cut to whole milliseconds by
    // qint64, so 2.7 ms advances 2.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    // sim is declared before bus, which wraps *sim, so on destruction bus goes first and never
    // outlives the simulator it refers to.
    std::unique_ptr<sim::SimBus> sim;
    std::unique_ptr<ProtokollBus> bus;
    TestMeldungen meldungen;
    TestFortschritt fortschritt;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;
    LoggerModell modell;
    std::unique_ptr<LoggerSpeicherLesen> lesen;
    int gewartet = 0;          // LeseBlock's pauses
    int ungespeichert = -1;    // last SetzeUngespeichert (-1: never called)

    AmSimulator()
    {
        // Messages, clock and progress go into ctx at construction; bus and connection follow only
        // in oeffne.
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.fortschritt = &fortschritt;
    }

    // A failed ASSERT in this helper returns only from oeffne, not from the test, so a bad
    // scenario leaves sim and bus null for the caller.
    void oeffne(const QByteArray &json, int16_t konverter = 6)
    {
        QString fehler;
        auto s = sim::Szenario::ausJson(json, &fehler);
        ASSERT_TRUE(s.has_value()) << qPrintable(fehler);
        sim = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        bus = std::make_unique<ProtokollBus>(*sim);
        // The logging bus goes into ctx before the connection is built from ctx, and the
        // connection goes in afterwards for code that reaches it through ctx.
        ctx.bus = bus.get();
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        ASSERT_EQ(verbindung->OeffneAnschluss(1, konverter, false), 0);
    }

    // Goes straight to the simulator rather than through bus, discards the status and returns the
    // call's result code.
    int16_t tx(int adresse, int befehl, double &wert, int32_t &nummer)
    {
        int16_t status = 0;
        return sim->KVTransmit(int16_t(adresse), int16_t(befehl), &status, &wert, &nummer);
    }

    // The record as identification and the state read leave it.
    void fuelle(int adresse, int kanaele)
    {
        // Starts from an empty record so repeated calls do not carry over channels or recordings.
        modell = LoggerModell{};
        modell.setzeKanalzahl(kanaele);
        for (int k = 0; k < kanaele; ++k)
            modell.kanal[k].Adresse = qint16(adresse + k);
        modell.EinstellungenGeladen = modell.InfoErweitertGelesen = true;
        double w = 0;
        int32_t n = 0;
        tx(adresse, kv::befehl::Programmkennung, w, n);
        modell.ProgKennung = n;
        modell.ProgVersion = w;
        w = 0, n = 0;
        // The module counts as a real-time logger when the clock read succeeds, and as
        // multi-recording when the recording count can be read; otherwise that count is 0.
        modell.P_IsEchtzeitLogger = tx(adresse, kv::befehl::EchtzeitLesen, w, n) == 0;
        w = 0, n = 0;
        tx(adresse, kv::befehl::ZyklusLesen, w, n);
        modell.P_Zykluszeit = n;
        w = 0, n = 0;
        modell.Info_LoggerMehrfach = tx(adresse, kv::befehl::AufzeichnungenZahl, w, n) == 0;
        modell.Info_LMA_Anzahl = modell.Info_LoggerMehrfach ? n : 0;
        double zustandWert = 0;
        n = 0;
        tx(adresse, kv::befehl::Zustand, zustandWert, n);
        modell.LoggerAktiv = n != 0;
        // A nonzero state means active, and state 7 in particular means halted.
        modell.P_LoggerHalted = n == 7;
        if (modell.LoggerAktiv) {
            w = 0, n = 0;
            tx(adresse, kv::befehl::Datensaetze, w, n);
            // A negative record count is taken as 0.
            modell.P_Datensaetze = std::max(0, n);
            if (modell.P_IsEchtzeitLogger) {
                w = 0, n = 0;
                tx(adresse, kv::befehl::LetzterDatensatz, w, n);
                modell.StoppZeit = w;
            } else {
                // Without a real-time clock the stop time is estimated from now. With cycle 600
                // and a state value of 120 it lies 480 s, 0.005556 days, in the past.
                modell.StoppZeit = uhr.jetzt() - (modell.P_Zykluszeit - zustandWert) / 86400.0;
            }
            // Start lies (records − 1) cycles before stop: 2880 records at 600 s give 2879 × 600 /
            // 86400 ≈ 19.99 days.
            modell.StartZeit = modell.StoppZeit - (modell.P_Datensaetze - 1) * modell.P_Zykluszeit / 86400.0;
        }
        // Each recording is selected by index, then its info is read into a zeroed buffer: info[0]
        // records, info[1] end, info[2] cycle, and start derived as above.
        for (int i = 0; i < modell.Info_LMA_Anzahl; ++i) {
            w = 0;
            n = i;
            tx(adresse, kv::befehl::AufzeichnungWaehlen, w, n);
            double info[256] = {};
            n = 4;
            tx(adresse, kv::befehl::AufzeichnungInfo, info[0], n);
            Aufzeichnung a;
            a.AufzeichnungDatensaetze = qint32(info[0]);
            a.AufzeichnungEnde = info[1];
            a.AufzeichnungZyklus = qint32(info[2]);
            a.AufzeichnungStart = info[1] - (info[0] - 1) * info[2] / 86400.0;
            modell.aufzeichnungen.push_back(a);
        }
        // The last recording is the selected one, or index 0 when there is none.
        modell.Info_LMA_AufzeichnungsIndex = qint16(std::max(0, modell.Info_LMA_Anzahl - 1));
        modell.Info_LMA_InfosGeladen = true;
        // Clears the log so the read-out that follows is all a test finds in it.
        bus->log.clear();

        lesen = std::make_unique<LoggerSpeicherLesen>(ctx, modell);
        lesen->Caption = QStringLiteral("Logger");
        // Each pause the reader asks for only increments gewartet, and each unsaved flag is stored
        // as 1 or 0.
        lesen->Warten = [this](double) { ++gewartet; };
        lesen->SetzeUngespeichert = [this](bool u) { ungespeichert = u ? 1 : 0; };
    }

    // Reads [von, bis]; the range read comes back in them.
    bool lies(Datum &von, Datum &bis) { return lesen->LLS_LeseLoggerspeicher(von, bis); }
    bool liesAlles()
    {
        // Reads the whole range from the record's start to its stop.
        Datum von = modell.P_LoggerStart(), bis = modell.P_LoggerStopp();
        return lies(von, bis);
    }

    // Seconds become whole milliseconds, truncated: 1.5 s advances 1500 ms.
    void vor(double sekunden) { uhr.vor(qint64(sekunden * 1000.0)); }
};

} // namespace lesetest
