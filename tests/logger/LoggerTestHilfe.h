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

// Forwards to the simulator; `eingriff` may answer a transfer itself
// (return true) or change what the module answered (`nachher`).
class EingriffBus final : public BusBibliothek
{
public:
    explicit EingriffBus(BusBibliothek &b) : bus(b) {}
    using Eingriff = std::function<bool(int16_t adresse, int16_t befehl, double *wert, int32_t *nummer, int16_t &r)>;
    Eingriff vorher;   // true: answered here with r
    std::function<void(int16_t adresse, int16_t befehl, double *wert, int32_t *nummer, int16_t &r)> nachher;

    int16_t KVTransmit(int16_t a, int16_t c, int16_t *s, double *v, int32_t *n) override
    {
        int16_t r = 0;
        if (vorher && vorher(a, c, v, n, r))
            return r;
        r = bus.KVTransmit(a, c, s, v, n);
        if (nachher)
            nachher(a, c, v, n, r);
        return r;
    }
    int16_t KVOpenCom(int16_t p, int32_t b, int16_t c) override { return bus.KVOpenCom(p, b, c); }
    int16_t KVCloseCom() override { return bus.KVCloseCom(); }
    int16_t KVTransmitString(int16_t a, int16_t c, int16_t *s, char *b, int32_t *n) override
    {
        return bus.KVTransmitString(a, c, s, b, n);
    }
    int16_t KVSysinit(int16_t a) override { return bus.KVSysinit(a); }
    int16_t KVSearchAddresses(int16_t m) override { return bus.KVSearchAddresses(m); }
    int32_t KVReadID(int16_t i) override { return bus.KVReadID(i); }
    int16_t KVReadAddress(int16_t i) override { return bus.KVReadAddress(i); }
    int16_t KVModemInitString(int16_t p, const char *t) override { return bus.KVModemInitString(p, t); }
    int16_t KVModemOpenCom(int16_t p, int16_t c, const char *d) override { return bus.KVModemOpenCom(p, c, d); }
    int16_t KVModemEnterPassword(const char *p) override { return bus.KVModemEnterPassword(p); }
    int16_t KVModemCheckLine() override { return bus.KVModemCheckLine(); }
    int16_t GetUnit(int32_t i, char *b) override { return bus.GetUnit(i, b); }
    int16_t GetMeasurement(int32_t i, char *b) override { return bus.GetMeasurement(i, b); }
    int16_t GetType(int32_t i, char *b) override { return bus.GetType(i, b); }
    int16_t GetErrorMessageRet(int32_t i, char *b) override { return bus.GetErrorMessageRet(i, b); }
    int16_t GetStatusMessage(int32_t i, char *b) override { return bus.GetStatusMessage(i, b); }
    int16_t GetErrorMessageFL(int32_t i, char *b) override { return bus.GetErrorMessageFL(i, b); }
    int16_t GetVersionNumber() override { return bus.GetVersionNumber(); }
    int16_t SetAdditionalDelay(int32_t ms) override { return bus.SetAdditionalDelay(ms); }
    int16_t SearchForComPorts(int16_t *p, int16_t *c) override { return bus.SearchForComPorts(p, c); }

    BusBibliothek &bus;
};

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
