/*
 * Supplies the diagram tests with a scripted answerer for the control's message boxes, inputs,
 * dialogs and colour picks, plus a fixture that builds a fresh, shown Diagram on top of an
 * in-memory store. TestRueckfragen logs every box, prompt and default, and answers from its queues
 * or script. When a queue or the script is empty it falls back to Ok, an empty string or Rejected.
 * SetUp installs the store, the default answerer, a German locale and text base 2000 before neu()
 * builds the control. TearDown destroys the control before clearing the default answerer and the
 * shared fixed zooms.
 */
#pragma once
// Fixture and fakes for the diagram control's tests.
#include "plotvane/Datumswert.h"
#include "plotvane/Diagram.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneSpeicher.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace plotvane {

// Records every box and answers from scripts.
class TestRueckfragen : public Rueckfragen
{
public:
    struct Meldung {
        QString text, titel;
        int stil = 0;
    };
    std::vector<Meldung> meldungen;
    std::deque<int> antworten;           // default Ok
    std::deque<QString> eingaben;        // default: empty (Cancel)
    std::vector<QString> prompts, vorgaben;
    std::function<int(QDialog &)> dialogSkript;   // default: Cancel
    int pieps = 0;

    // Logs the box, then answers with the oldest queued answer. With the queue empty it returns
    // pvmb::Ok, so a test scripts only the boxes whose answer matters.
    int meldung(QWidget *, const QString &text, int stil, const QString &titel) override
    {
        meldungen.push_back({text, titel, stil});
        if (antworten.empty())
            return pvmb::Ok;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    // Hands out queued inputs in order. An empty queue yields an empty QString, which the member
    // comment above treats as Cancel.
    QString eingabe(QWidget *, const QString &prompt, const QString &, const QString &vorgabe) override
    {
        prompts.push_back(prompt);
        vorgaben.push_back(vorgabe);
        if (eingaben.empty())
            return QString();
        const QString s = eingaben.front();
        eingaben.pop_front();
        return s;
    }
    int dialog(QDialog &d) override
    {
        d.show();   // lays the dialog out as it would appear
        // Without a script the dialog counts as rejected.
        return dialogSkript ? dialogSkript(d) : int(QDialog::Rejected);
    }
    // Every colour pick returns the fixed colour (1, 2, 3), whatever the initial colour, so a test
    // can recognise it.
    QColor farbe(QWidget *, const QColor &) override { return QColor(1, 2, 3); }
    void piep() override { ++pieps; }
};

struct Reihe {
    QVector<double> t, y;
};

// n points from a start time at a step (seconds), values from a function of
// the index.
inline Reihe reihe(int n, double start, double schrittSek, const std::function<double(int)> &wert)
{
    Reihe r;
    for (int i = 0; i < n; ++i) {
        // Times are day numbers: a step in seconds is divided by 86400, so a 60 s step becomes
        // about 0.000694 days.
        r.t << start + i * schrittSek / 86400.0;
        r.y << wert(i);
    }
    return r;
}

class DiagrammTest : public ::testing::Test
{
protected:
    std::shared_ptr<PlotvaneSpeicherImSpeicher> speicher = std::make_shared<PlotvaneSpeicherImSpeicher>();
    TestRueckfragen rueck;
    std::unique_ptr<Diagram> d;
    const double start = pvdatum::ausDatumZeit(2024, 3, 11, 0, 0, 0);

    void SetUp() override
    {
        PlotvaneSpeicher::setzen(speicher);
        Diagram::setStandardRueckfragen(&rueck);
        PlotvaneGemeinsam::setzeLocale(QLocale(QLocale::German, QLocale::Germany));
        pvtext::setzeBasis(2000);
        neu();
    }
    void TearDown() override
    {
        d.reset();
        Diagram::setStandardRueckfragen(nullptr);
        PlotvaneGemeinsam::instanz().festeZooms.clear();
    }
    void neu()
    {
        d.reset();
        d = std::make_unique<Diagram>();
        d->setWindowTitle(QStringLiteral("Diagram 1"));
        d->resize(900, 600);
        d->show();
        // Set again after each new control is built, so every test starts with the time zone shift
        // switched off.
        PlotvaneGemeinsam::instanz().timeZoneDeactivated = true;
    }
    bool add(const QString &caption, const QString &unit, const Reihe &r, short modul = 1, short kanal = 1,
             const QString &art = QStringLiteral("Temperature"))
    {
        // The point count passed is r.t.size(), so r.t and r.y must have the same length.
        return d->SeriesAdd(caption, 0, modul, kanal, r.t.size(), r.t, r.y, unit, art, false, 0, 0);
    }
    Reihe sinus(int n = 1440, double schritt = 60, double mitte = 20)
    {
        // Defaults give 1440 one-minute points, one full day, swinging between mitte - 5 and mitte
        // + 5.
        return reihe(n, start, schritt, [mitte](int i) { return mitte + 5 * std::sin(i / 100.0); });
    }
};

} // namespace plotvane
