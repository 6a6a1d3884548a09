/*
 * Builds one LoggerVerbinden over a Kontext whose clock, message sink, settings store, settings
 * and connection are all members of the AmBus fixture, and whose bus is the SimBus that szenario
 * creates. The view's warte advances the shared TestUhr, which the SimBus also reads through its
 * FunktionsUhr, so pauses the dialog makes move simulated time forward. Call szenario before
 * oeffne or neuerDialog, because it replaces the SimBus object that ctx.bus points to. After that,
 * suche, zeilen and T all work on the dialog the last neuerDialog built. NotizAnsicht and
 * NotizFenster keep counters and lists for the tests to assert on.
 */
#pragma once
// A headless connect dialog on the simulated bus: one clock for the program
// and the simulator, the settings in memory, a form and window list that
// only take notes.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "dialogs/LoggerFensterOeffner.h"
#include "dialogs/LoggerVerbinden.h"
#include "dialogs/VerbindenAnsicht.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in failure reports.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace verbindentest {

// Records what the dialog asks of its view. The dialog pointer must be set before a refresh can
// log wait texts, and neuerDialog sets it.
class NotizAnsicht final : public VerbindenAnsicht
{
public:
    explicit NotizAnsicht(TestUhr &uhr) : m_uhr(uhr) {}
    void auffrischen() override
    {
        ++auffrischungen;
        // A wait text is kept only while the dialog shows its wait display, and only when it
        // differs from the last one kept. For example, refreshes showing A, A, B, A record A, B,
        // A.
        if (dialog && dialog->WarteSichtbar && (warteTexte.isEmpty() || warteTexte.last() != dialog->WarteText))
            warteTexte << dialog->WarteText;
    }
    void warte(double sekunden) override
    {
        gewartet += sekunden;
        // No real time passes. A wait of 0.25 s moves the shared clock by 250 ms, and the product
        // is truncated, so 0.0005 s moves it by nothing.
        m_uhr.vor(qint64(sekunden * 1000.0));
    }
    void verbergen() override { sichtbar = false; }
    void wiederZeigen() override
    {
        sichtbar = true;
        ++wiederGezeigt;
    }
    // The field carries a trailing underscore because entladen is already the name of this
    // override.
    void entladen() override { entladen_ = true; }

    // Not owned. neuerDialog points it at each new dialog.
    const LoggerVerbinden *dialog = nullptr;
    QStringList warteTexte;
    int auffrischungen = 0;
    double gewartet = 0;
    bool sichtbar = true;
    int wiederGezeigt = 0;
    bool entladen_ = false;

private:
    // The clock must outlive the view. In AmBus, uhr is declared before ansicht, so it is built
    // first and destroyed last.
    TestUhr &m_uhr;
};

class NotizFenster final : public LoggerFensterOeffner
{
public:
    bool fokusAufLiveFenster(int16_t adresse) override
    {
        // Only addresses opened through NeuesLoggerFenster and not cleared since then can take
        // focus. Every successful request is appended, so repeated focus on the same address shows
        // up more than once.
        if (!live.contains(adresse))
            return false;
        fokus << adresse;
        return true;
    }
    void NeuesLoggerFenster(const QString &titel, int16_t adresse) override
    {
        // A window titled Nord for address 3 is recorded as "Nord@3".
        geoeffnet << QStringLiteral("%1@%2").arg(titel).arg(adresse);
        // live is a set, so opening the same address twice leaves one live entry, while geoeffnet
        // lists both openings.
        live.insert(adresse);
    }
    bool liveFensterSchliessen() override
    {
        // Every attempt is counted. With schliessenErlaubt false, the windows stay in live and the
        // call reports refusal.
        ++schliessen;
        if (schliessenErlaubt)
            live.clear();
        return schliessenErlaubt;
    }

    QSet<int16_t> live;
    QStringList geoeffnet;
    QList<int16_t> fokus;
    int schliessen = 0;
    bool schliessenErlaubt = true;
};

// Members are built in declaration order. uhr must come before simUhr, whose lambdas use it, and
// ctx must come before einstellungen and verbindung, which take it.
struct AmBus : ::testing::Test
{
    TestUhr uhr{45658.5};
    // The first lambda reads the shared time. The second advances it by the given milliseconds,
    // truncated to whole milliseconds.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    BusVerbindung verbindung{ctx};
    NotizAnsicht ansicht{uhr};
    NotizFenster fenster;
    std::unique_ptr<LoggerVerbinden> dialog;
    // Counts the calls the dialog makes to its PruefeAnschluss callback.
    int pruefeAnschluss = 0;

    AmBus()
    {
        // The context pointers are filled only in the constructor body, after every member exists.
        // ctx.bus is set separately by szenario.
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.verbindung = &verbindung;
        szenario(sim::Szenario::standard());
    }

    void szenario(const sim::Szenario &s)
    {
        sim::SimOptionen o;
        o.uhr = &simUhr;
        o.latenz = 0.0;
        // Any previous SimBus is destroyed here and ctx.bus is repointed on the next line, so code
        // must fetch the bus from ctx after each call.
        bus = std::make_unique<sim::SimBus>(s, o);
        ctx.bus = bus.get();
    }

    void szenario(const char *json)
    {
        QString fehler;
        const auto s = sim::Szenario::ausJson(QByteArray(json), &fehler);
        // An ASSERT inside a void helper only returns from the helper. On a parse failure the
        // previous bus stays in place, and the test carries on unless it checks for a fatal
        // failure.
        ASSERT_TRUE(s.has_value()) << qPrintable(fehler);
        szenario(*s);
    }

    // Opens the port and loads the dialog for it (the list stored under "Test").
    void oeffne(int port, int art, const QString &name = QStringLiteral("Test"))
    {
        // The same early return applies here: if the port does not open with 0, no dialog is
        // built.
        ASSERT_EQ(verbindung.OeffneAnschluss(int16_t(port), int16_t(art), false), 0);
        neuerDialog(art, name);
    }

    void neuerDialog(int art, const QString &name = QStringLiteral("Test"))
    {
        // Each call destroys the previous dialog. ansicht.dialog is repointed on the next line, so
        // later refreshes never read the old object.
        dialog = std::make_unique<LoggerVerbinden>(ctx, ansicht, &fenster);
        ansicht.dialog = dialog.get();
        dialog->AnschlussName = name;
        dialog->KonverterArt = int16_t(art);
        dialog->PruefeAnschluss = [this] {
            ++pruefeAnschluss;
            // The line's use ends only when the dialog no longer holds the connection and no
            // logger window is live in fenster.
            if (!dialog->HaeltVerbindung() && fenster.live.isEmpty())
                verbindung.BeendeNutzung(true);
        };
        // Laden runs after name, converter type and callback are set, so it sees all three.
        dialog->Laden();
    }

    // A search with the check box "fast" as given.
    void suche(bool fast)
    {
        dialog->Fast = fast;
        dialog->Suchen();
    }

    QStringList zeilen() const
    {
        QStringList z;
        for (const LoggerListenEintrag &e : dialog->Liste.eintraege) {
            // An entry at address 5 with two labels gives a row such as "<row text>@5|Temp|Hum".
            // Exactly Labels of the Label entries are appended.
            QString t = QStringLiteral("%1@%2").arg(LoggerVerbinden::ZeilenText(e)).arg(e.Address);
            for (int j = 0; j < e.Labels; ++j)
                t += QLatin1Char('|') + e.Label[size_t(j)];
            z << t;
        }
        return z;
    }

    // Looks up a text by number through the context, for comparison with what the dialog shows.
    QString T(int n) const { return ctx.Text(n); }
};

} // namespace verbindentest
