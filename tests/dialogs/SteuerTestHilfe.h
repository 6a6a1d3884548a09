#pragma once
// The start, stop and clear dialogs against the simulated bus: one clock
// shared by the program and the simulator (the simulator runs on standard
// time, the program's clock on local time), a logging bus on port 1, and
// logger windows made of a real logger session.
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "logger/LeseTestHilfe.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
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

// A live logger window: a session, nothing shown. It counts what the
// window would do: a save-as, a check of its menus asked for by a dialog
// (not the ones the state reads ask for), a new read of its settings register.
class TestFenster
{
public:
    TestFenster(Kontext &ctx, qint16 adresse)
        : sitzung(ctx, QString(), adresse), m(sitzung.modell()), st(sitzung.steuerung())
    {
        QObject::connect(&sitzung, &LoggerSitzung::menuesPruefen, [this] { ++m_pruefungen; });
        QObject::connect(&st, &LoggerSteuerung::menuesPruefen, [this] { --m_pruefungen; });
        st.EinstellungenNeuLesen = [this] { ++registerGelesen; };
    }

    QString caption() const { return sitzung.titel(); }
    int menues() const { return m_pruefungen; }
    void speichernUnter()
    {
        ++gespeichert;
        sitzung.setzeUngespeichert(false);
    }

    LoggerSitzung sitzung;
    LoggerModell &m;
    LoggerSteuerung &st;
    int gespeichert = 0, registerGelesen = 0;

private:
    int m_pruefungen = 0;
};

// The windows into a dialog's list (slots from 1), their save-as wired.
template <typename Dialog>
void einsetzen(Dialog &d, std::deque<std::unique_ptr<TestFenster>> &fenster)
{
    int slot = 1;
    for (auto &f : fenster) {
        f->sitzung.setzeSlot(slot++);
        d.sitzungen.append(&f->sitzung);
    }
    if constexpr (requires { d.speichernUnter; }) {
        d.speichernUnter = [&fenster](LoggerSitzung &s) {
            for (auto &f : fenster)
                if (&f->sitzung == &s)
                    f->speichernUnter();
        };
    }
}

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

    // A window for the logger at `adresse`, identified and read, titled as a window is.
    TestFenster &logger(qint16 adresse)
    {
        fenster.push_back(std::make_unique<TestFenster>(ctx, adresse));
        TestFenster &f = *fenster.back();
        EXPECT_TRUE(f.sitzung.laden());
        f.sitzung.setzeTitel(f.st.Caption());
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
