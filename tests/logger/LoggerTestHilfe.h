#pragma once
// A logger window's core against the simulated bus: one clock shared by the
// program and the simulator, a connection opened on a port, and a bus that
// lets a test change single answers.
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/BerichtSenke.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"
#include "sim/SimBus.h"
#include "support/EingriffBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace loggertest {

using testbus::EingriffBus;

struct Bericht final : BerichtSenke
{
    void melde(const QString &titel, const QString &text) override { zeilen << titel + QStringLiteral(" | ") + text; }
    QStringList zeilen;
};

// A scenario with one level converter on port 1 holding `module` (a JSON list body).
inline QByteArray einPort(const char *module)
{
    return QByteArray(R"({"latency": 0, "ports": [{"port": 1, "modules": [)") + module + "]}]}";
}

struct AmSimulator : ::testing::Test
{
    TestUhr uhr{45658.5};
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> sim;
    std::unique_ptr<EingriffBus> bus;
    TestMeldungen meldungen;
    Bericht bericht;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;
    LoggerModell modell;
    std::unique_ptr<LoggerSteuerung> st;

    AmSimulator()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
    }

    void oeffne(const sim::Szenario &szenario, int port)
    {
        sim = std::make_unique<sim::SimBus>(szenario, sim::SimOptionen{&simUhr, QString(), 0.0});
        bus = std::make_unique<EingriffBus>(*sim);
        ctx.bus = bus.get();
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        ASSERT_EQ(verbindung->OeffneAnschluss(int16_t(port), 6, false), 0);
    }

    void oeffne(const QByteArray &json)
    {
        QString fehler;
        auto s = sim::Szenario::ausJson(json, &fehler);
        ASSERT_TRUE(s.has_value()) << qPrintable(fehler);
        oeffne(*s, 1);
    }

    // A window's core for the logger at `adresse`.
    LoggerSteuerung &logger(qint16 adresse, bool still = false)
    {
        modell = LoggerModell{};
        st = std::make_unique<LoggerSteuerung>(ctx, modell, still, still ? &bericht : nullptr);
        st->setzeAdresse(adresse);
        return *st;
    }

    // Both clocks on by `sekunden`.
    void vor(double sekunden) { uhr.vor(qint64(sekunden * 1000.0)); }
};

} // namespace loggertest
