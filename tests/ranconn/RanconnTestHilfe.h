/*
 * Each test gets the same setup through this fixture: SetUp resets Umgebung and installs the fake
 * bus, the in-memory store, the in-memory credential store and the question handler, so the
 * library code under test reaches only these objects. A test first writes earlier-session values
 * with satz and ausgewaehlt, then builds the widget or calls the code. Afterwards it reads the bus
 * call log, the recorded message boxes and the stored values. TearDown resets Umgebung again, so
 * no fake, including the rueck member that was handed over by address, stays installed after the
 * fixture ends.
 */
#pragma once
// Fakes and a fixture for the connection-list library: a bus with a port
// list and scripted port tests, a store and a credential store in memory,
// and message boxes and dialogs answered by the test.
#include "ranconn/Allgemeines.h"
#include "ranconn/BusZugang.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Speicher.h"
#include "ranconn/Texte.h"
#include "ranconn/Tresor.h"
#include "ranconn/Umgebung.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

namespace rctest {

// A listed port opens with 0 unless oeffnen gives a result for it; a port that is not listed fails
// with -3.
class FakeBus : public ranconn::BusZugang
{
public:
    QVector<int16_t> ports{1, 3, 4};
    QMap<int, int16_t> oeffnen;          // port -> result of KVOpenCom (default 0)
    bool anschlussOffen = false;
    QStringList aufrufe;                 // "open 3 4800 6", "close"

    int16_t SearchForComPorts(int16_t *p, int16_t *count) override
    {
        // Every one of the PortListe slots is written, with 0 after the ports that were found, and
        // the count is the number of listed ports.
        for (int i = 0; i < PortListe; ++i)
            p[i] = i < ports.size() ? ports[i] : 0;
        *count = static_cast<int16_t>(ports.size());
        return 0;
    }
    int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) override
    {
        // Each open is logged before its result is chosen, so a failed open also appears in
        // aufrufe.
        aufrufe << QStringLiteral("open %1 %2 %3").arg(port).arg(baud).arg(converter);
        if (oeffnen.contains(port))
            return oeffnen.value(port);
        return ports.contains(port) ? int16_t(0) : int16_t(-3);
    }
    int16_t KVCloseCom() override
    {
        aufrufe << QStringLiteral("close");
        return 0;
    }
    int16_t GetErrorMessageRet(int32_t index, char *buffer) override
    {
        const QByteArray t = QStringLiteral("message %1").arg(index).toLatin1();
        // Writes "message <index>" including its terminating zero, so the buffer must hold the
        // text length plus one byte; the return value excludes the terminator.
        std::memcpy(buffer, t.constData(), static_cast<size_t>(t.size()) + 1);
        return static_cast<int16_t>(t.size());
    }
    bool AnschlussOffen() const override { return anschlussOffen; }
};

class TestRueckfragen : public ranconn::Rueckfragen
{
public:
    struct Meldung {
        QString text, titel;
        int stil = 0;
    };
    // Every box is recorded in order with its text, title and style, whatever answer it then gets.
    std::vector<Meldung> meldungen;
    // Answers to questions, first in first out; without one a box answers Ok.
    std::deque<int> antworten;
    // Drives a shown dialog; without a script the dialog is cancelled.
    std::vector<std::function<int(QDialog &)>> dialogSkripte;
    // Counts every dialog shown, including those that had no script.
    int dialoge = 0;

    int meldung(QWidget *, const QString &text, int stil, const QString &titel) override
    {
        // The box is recorded before it is answered, so a test sees the question even when no
        // answer was queued.
        meldungen.push_back({text, titel, stil});
        if (antworten.empty())
            return ranconn::mb::Ok;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    int dialog(QDialog &d) override
    {
        // Shows the dialog so that visibility checks and mouse clicks work. The nth dialog uses
        // the nth script and never an earlier one, so scripts must be queued in the order the
        // dialogs appear.
        d.show();
        const std::size_t n = static_cast<std::size_t>(dialoge++);
        if (n >= dialogSkripte.size())
            return QDialog::Rejected;
        return dialogSkripte[n](d);
    }
};

class RanconnTest : public ::testing::Test
{
protected:
    // Shared with Umgebung in SetUp and kept here, so a test reads and changes the very objects
    // the library uses.
    std::shared_ptr<FakeBus> bus = std::make_shared<FakeBus>();
    std::shared_ptr<ranconn::SpeicherImSpeicher> speicher = std::make_shared<ranconn::SpeicherImSpeicher>();
    std::shared_ptr<ranconn::TresorImSpeicher> tresor = std::make_shared<ranconn::TresorImSpeicher>();
    TestRueckfragen rueck;

    void SetUp() override
    {
        ranconn::Umgebung::zuruecksetzen();
        ranconn::Umgebung::setzeBus(bus);
        ranconn::Umgebung::setzeSpeicher(speicher);
        ranconn::Umgebung::setzeTresor(tresor);
        ranconn::Umgebung::setzeRueckfragen(&rueck);
        // Every test starts with language base 2000 and the partner setting off, so a test that
        // changes them leaves nothing behind.
        ranconn::setzeSprachbasis(2000);
        ranconn::setzePartner(false);
    }
    void TearDown() override { ranconn::Umgebung::zuruecksetzen(); }

    QString wert(const QString &abschnitt, const QString &schluessel) const
    {
        // "<missing>" is returned for an absent key, so a test can tell an absent key from an
        // empty value.
        return speicher->lesen(abschnitt, schluessel, QStringLiteral("<missing>"));
    }

    // Writes a record into the store as a former session left it.
    void satz(int i, const QString &name, int port, bool fern = false, const QString &pwc = QString(),
              int delay = 0, const QString &init = QString())
    {
        const QString n = QString::number(i);
        auto &l = speicher->werte[QStringLiteral("List")];
        l.insert(QStringLiteral("Name") + n, name);
        // Remote records get the number "0301-555" and converter "0"; local records get "0" and
        // "6". The flags are written as "-1" for true and "0" for false.
        l.insert(QStringLiteral("Number") + n, fern ? QStringLiteral("0301-555") : QStringLiteral("0"));
        l.insert(QStringLiteral("Port") + n, QString::number(port));
        l.insert(QStringLiteral("Converter") + n, fern ? QStringLiteral("0") : QStringLiteral("6"));
        l.insert(QStringLiteral("ConnectionIsRemote") + n, fern ? QStringLiteral("-1") : QStringLiteral("0"));
        l.insert(QStringLiteral("AdditionalDelay") + n, QString::number(delay));
        l.insert(QStringLiteral("RemoteInitString") + n, init);
        l.insert(QStringLiteral("OffHookEnabled") + n, fern ? QStringLiteral("-1") : QStringLiteral("0"));
        // Record i gets an off-hook time of 10 + i, so record 1 stores 11 and record 2 stores 12.
        l.insert(QStringLiteral("OffHookTime") + n, QString::number(10 + i));
        l.insert(QStringLiteral("PWC") + n, pwc);
        // The count is raised to the highest record written and never lowered, so writing record 2
        // before record 1 still leaves a count of 2.
        l.insert(QStringLiteral("Count"), QString::number(std::max(i, l.value(QStringLiteral("Count")).toInt())));
    }
    void ausgewaehlt(const QString &name, const QString &pwc = QString())
    {
        // Sets the selection that a widget built next will restore.
        auto &s = speicher->werte[QStringLiteral("Selected")];
        s.insert(QStringLiteral("Name"), name);
        s.insert(QStringLiteral("PWC"), pwc);
    }
    // Every value of the store, for a search for secrets.
    QStringList alleWerte() const
    {
        QStringList l;
        // Walks each section and each key within it, and collects only the values.
        for (auto a = speicher->werte.cbegin(); a != speicher->werte.cend(); ++a)
            for (auto k = a->cbegin(); k != a->cend(); ++k)
                l << k.value();
        return l;
    }
};

} // namespace rctest
