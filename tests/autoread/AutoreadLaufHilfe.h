#pragma once
// The Autoread runner on the simulated bus with a virtual clock, as the
// runner tests and the end-to-end run with printing set it up: two hourly
// loggers recording since a week, the program's side scripted, the job
// store in memory, the data files in a folder of their own.
#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadLauf.h"
#include "autoread/AutoreadLoggerPipeline.h"
#include "autoread/AutoreadSperre.h"
#include "autoread/AutoreadZugang.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "files/DateiBeschreibung.h"
#include "files/DatenDatei.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"
#include "texts/Ansi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace autoreadtest {

inline Datum t(int tag, int h, int mi = 0, int monat = 3)
{
    return datum::aus(QDate(2025, monat, tag), QTime(h, mi));
}

// Two hourly loggers on port 1 (serial values: record n holds n), one on a
// port that another program holds, and an empty port for the user's own
// connection.
const QByteArray Szenario = R"({"latency": 0, "ports": [
  {"port": 1, "modules": [
    {"id": "01200101", "state": "recording", "recordingSince": "7d", "cycle": "1h", "serialValues": true,
     "channels": [{"address": 1, "designation": "Kühlzelle"}]},
    {"id": "01200105", "state": "recording", "recordingSince": "7d", "cycle": "1h", "serialValues": true,
     "channels": [{"address": 5}]}]},
  {"port": 2, "busy": true, "modules": [
    {"id": "01200201", "state": "recording", "recordingSince": "7d", "cycle": "1h", "serialValues": true,
     "channels": [{"address": 1}]}]},
  {"port": 3, "modules": []}
]})";

// The program's side as the runner sees it, scripted.
class TestUmgebung final : public AutoreadUmgebung
{
public:
    TestUmgebung(Kontext &ctx, TestUhr &uhr) : m_ctx(ctx), m_uhr(uhr) {}

    bool verbindungInBenutzung() const override { return inBenutzung; }
    QString offeneVerbindung() const override { return offen; }
    bool fragen(const QString &text) override
    {
        ++gefragt;
        frage = text;
        return antworten.isEmpty() ? true : antworten.takeFirst();
    }
    bool dialogeSchliessen() override
    {
        if (offeneDialoge == 0)
            return false;
        --offeneDialoge;
        return true;
    }
    void laufAnzeigen(bool laeuft) override { anzeigen << laeuft; }
    int16_t verbindungOeffnen(const QString &name, bool &modem) override
    {
        modem = false;
        geoeffnet << name;
        if (!ports.contains(name))
            return VerbindungUnbekannt;
        const int16_t r = m_ctx.verbindung->OeffneAnschluss(int16_t(ports.value(name)), 6, false);
        if (r == 0)
            offen = name;
        return r;
    }
    void warten(double sekunden) override
    {
        gewartet += sekunden;
        m_uhr.vor(qint64(std::lround(sekunden * 1000)));
    }

    QMap<QString, int> ports{{QStringLiteral("Lab"), 1}, {QStringLiteral("Halle"), 2}, {QStringLiteral("Büro"), 3},
                             {QStringLiteral("Nirgends"), 9}};
    bool inBenutzung = false;
    int offeneDialoge = 0;
    QList<bool> antworten;
    int gefragt = 0;
    QString frage;
    QList<bool> anzeigen;
    QStringList geoeffnet;
    QString offen;
    double gewartet = 0;

private:
    Kontext &m_ctx;
    TestUhr &m_uhr;
};

struct AutoreadLaufTest : ::testing::Test
{
    // Monday, 10 March 2025, 07:00; the loggers have recorded every hour
    // since 3 March 07:00.
    TestUhr uhr{t(10, 7)};
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> sim;
    TestMeldungen meldungen;
    KeinFortschritt fortschritt;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    std::unique_ptr<BusVerbindung> verbindung;
    QTemporaryDir ordner;
    AutoreadAuftraege auftraege{ctx, QLocale(QLocale::German, QLocale::Germany)};
    AutoreadLoggerPipeline pipeline{ctx};
    TestUmgebung umgebung{ctx, uhr};
    AutoreadLauf lauf{ctx, auftraege, pipeline, umgebung};
    QStringList bericht;

    AutoreadLaufTest()
    {
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.fortschritt = &fortschritt;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        QString fehler;
        auto s = sim::Szenario::ausJson(Szenario, &fehler);
        EXPECT_TRUE(s.has_value()) << qPrintable(fehler);
        sim = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.bus = sim.get();
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        auftraege.BerichtDatei = ordner.filePath(QStringLiteral("bericht.txt"));
        auftraege.mitlesen = [this](const QString &z) { bericht << z; };
    }

    // The serial number of the record made at t.
    static int serie(Datum zeit) { return int(std::lround((zeit - t(3, 7)) * 24)) + 1; }

    // A daily job at 08:00 on "Lab" for the given loggers (ID, address),
    // planned as the job editor plans it.
    int neuerAuftrag(const QString &name, QList<QPair<quint32, int16_t>> logger, int daten,
                     const QString &anschluss = QStringLiteral("Lab"))
    {
        AutoreadAuftrag a;
        a.Auftragsname = name;
        a.Anschluss = anschluss;
        a.Datei = ordner.filePath(QStringLiteral("kalt"));
        a.Zyklus = AutoreadAuftrag::Taeglich;
        a.ZyklusZeit = 8.0 / 24.0;
        a.Daten = int16_t(daten);
        for (const auto &[id, adresse] : logger)
            a.logger << AutoreadLogger{id, adresse, 0, 0};
        auftraege.auftraege << a;
        const int i = auftraege.Anzahl() - 1;
        EXPECT_TRUE(auftraege.AutoreadSpeichern());
        auftraege.AutoreadPlanen(i);
        return i;
    }
    void tick(Datum wann)
    {
        uhr.setze(wann);
        lauf.jobRunner();
        EXPECT_FALSE(ctx.flags.AutoreadLaeuft);
    }
    struct Werte
    {
        int anzahl = 0;
        int erste = 0, letzte = 0;
    };
    Werte werte(const QString &name) const
    {
        DateiBereitstellung b;
        const DateiFehler f = datendatei::Lesen(ordner.filePath(name), b, DateiBeschreibung::Art::Logger,
                                                ansi::CodePage::Win1252);
        EXPECT_TRUE(f.ok()) << qPrintable(name);
        Werte w;
        w.anzahl = b.daten.P_Daten_Datensaetze();
        if (w.anzahl > 0) {
            w.erste = int(b.daten.P_Daten_Y(0, 0));
            w.letzte = int(b.daten.P_Daten_Y(0, w.anzahl - 1));
        }
        return w;
    }
    QString berichtsDatei() const
    {
        QFile f(auftraege.BerichtDatei);
        return f.open(QIODevice::ReadOnly) ? ansi::dekodieren(f.readAll(), ansi::CodePage::Win1252) : QString();
    }
    QString zeilen() const { return bericht.join(QLatin1Char('\n')); }
};

} // namespace autoreadtest
