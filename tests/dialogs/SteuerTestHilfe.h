#pragma once
// The start, stop and clear dialogs against the simulated bus: one clock
// shared by the program and the simulator (the simulator runs on standard
// time, the program's clock on local time), a logging bus on port 1, and
// logger windows made of a real logger record and its command sequences.
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "dialogs/SteuerFenster.h"
#include "logger/LeseTestHilfe.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace steuertest {

using lesetest::ProtokollBus;
using lesetest::Transfer;

inline QByteArray einPort(const QByteArray &module)
{
    return QByteArray(R"({"latency": 0, "ports": [{"port": 1, "modules": [)") + module + "]}]}";
}

inline Datum tag(int j, int m, int t, int h = 0, int mi = 0, int s = 0)
{
    return datum::aus(QDate(j, m, t), QTime(h, mi, s));
}

// A live logger window: its record and command sequences, nothing shown.
class TestFenster final : public SteuerFenster
{
public:
    TestFenster(Kontext &ctx, qint16 adresse) : st(ctx, m) { st.setzeAdresse(adresse); }

    LoggerModell &modell() override { return m; }
    LoggerSteuerung &steuerung() override { return st; }
    QString caption() const override { return st.Caption(); }
    bool ungespeichert() const override { return ungespeichertFlag; }
    int DateiSpeichernUnter() override
    {
        ++gespeichert;
        ungespeichertFlag = false;
        return 0;
    }
    void CheckMenues() override { ++menues; }
    bool Register_EinstellungenLesen() override
    {
        ++registerGelesen;
        return true;
    }

    LoggerModell m;
    LoggerSteuerung st;
    bool ungespeichertFlag = false;
    int gespeichert = 0, menues = 0, registerGelesen = 0;
};

struct AmBus : ::testing::Test
{
    TestUhr uhr{45658.5};
    // The simulator's clock: the PC's standard time.
    double sommerzeit = 0;
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt() + sommerzeit; },
                             [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> sim;
    std::unique_ptr<ProtokollBus> bus;
    TestMeldungen meldungen;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;
    std::unique_ptr<Zeitzone> zeitzone;
    std::deque<std::unique_ptr<TestFenster>> fenster;

    AmBus()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
    }

    void oeffne(const QByteArray &json)
    {
        fenster.clear();
        QString fehler;
        auto s = sim::Szenario::ausJson(json, &fehler);
        ASSERT_TRUE(s.has_value()) << qPrintable(fehler);
        sim = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        bus = std::make_unique<ProtokollBus>(*sim);
        ctx.bus = bus.get();
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        ASSERT_EQ(verbindung->OeffneAnschluss(1, 6, false), 0);
    }

    // Central European rules; the clock in summer (2025-07-01 10:00 local).
    void sommer()
    {
        uhr.setze(tag(2025, 7, 1, 10));
        ZeitzonenInfo z;
        z.DaylightDate.wMonth = 3, z.DaylightDate.wDay = 5, z.DaylightDate.wHour = 2;
        z.StandardDate.wMonth = 10, z.StandardDate.wDay = 5, z.StandardDate.wHour = 3;
        z.DaylightBias = -60;
        z.stand = ZeitzonenInfo::Sommerzeit;
        zeitzone = std::make_unique<Zeitzone>(&uhr, [z] { return z; });
        zeitzone->ZeitzoneLesen();
        ctx.zeitzone = zeitzone.get();
        sommerzeit = zeitzone->Sommerzeitversatz;
    }

    // A window for the logger at `adresse`, identified and read.
    TestFenster &logger(qint16 adresse)
    {
        fenster.push_back(std::make_unique<TestFenster>(ctx, adresse));
        TestFenster &f = *fenster.back();
        EXPECT_TRUE(f.st.Laden());
        return f;
    }

    // The state code the simulated module reports now.
    qint32 zustand(qint16 adresse, double *wert = nullptr)
    {
        int16_t status = 0;
        double w = 0;
        int32_t n = 0;
        sim->KVTransmit(adresse, kv::befehl::Zustand, &status, &w, &n);
        if (wert)
            *wert = w;
        return n;
    }

    void vor(double sekunden) { uhr.vor(qint64(sekunden * 1000.0)); }

    QStringList texte() const
    {
        QStringList t;
        for (const TestMeldungen::Eintrag &e : meldungen.gezeigt)
            t << e.text;
        return t;
    }
};

} // namespace steuertest
