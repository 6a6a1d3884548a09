#pragma once
// The Autoread job runner, called by the main timer on every tick (and once
// by `ostrani-cli autoread`). It finds the due jobs, asks before it
// interrupts the user, opens each job's connection, reads every due logger
// of the job without a view, saves, exports and prints its data, writes the
// outcome to the report file and advances the schedule. Every failure goes
// to the report; a failed job does not stop the later ones.
//
// It never runs inside itself, and a run always ends by clearing
// AutoreadLaeuft and showing the toolbar again, whatever ended it. A job
// that another process (the program, or the command line) is running holds
// a lock and is left alone; its dates are read again from the store before
// it runs, so a job is never run twice for the same period.
#include "zeit/Datum.h"

#include <QSet>
#include <QString>

#include <cstdint>

struct Kontext;
class AutoreadAuftraege;
class AutoreadLoggerZugang;
class AutoreadUmgebung;
class AutoreadSitzung;
struct AutoreadAuftrag;

class AutoreadLauf
{
public:
    AutoreadLauf(Kontext &ctx, AutoreadAuftraege &auftraege, AutoreadLoggerZugang &zugang, AutoreadUmgebung &umgebung);

    // Folder of the per-job lock files; empty: no locks (a single process).
    QString sperrOrdner;

    // The runner of the main timer: every due job once.
    void jobRunner();
    // One job now, whatever its schedule (ostrani-cli autoread --job): the
    // loggers that are not due are read up to the present and keep their
    // schedule. False when the job is unknown or held by another process.
    bool auftragAusfuehren(int auftrag);

    // Outcome of the last call, for the command line's exit status.
    int faelligeAuftraege = 0;     // due jobs found (run or not)
    int gelaufeneAuftraege = 0;
    int gesperrteAuftraege = 0;    // held by another process
    bool fehler = false;           // a job or logger failed, or a job could not run

private:
    enum class Ergebnis { Weiter, Ende };

    Ergebnis auftrag(int i, bool erzwungen);
    Ergebnis vorbereiten();
    bool verbinden(int i, const QString &praefix);
    void logger(int i, int j, bool erzwungen, const QString &praefix);
    void ausgeben(int i, int j, AutoreadSitzung &s, Datum nominal, Datum neuerLetzter, bool jetztStattNominal,
                  const QString &loggerPraefix);
    void wiederVerbinden();
    void merken(Datum letzter, Datum erfolgreich, int i, int j, const QString &praefix);
    void berichte(const QString &text);
    QString zeitText(Datum d) const;
    Datum jetzt() const;
    Datum zuNormalzeit(Datum t) const;
    Datum zuOrtszeit(Datum t) const;
    void laufBeginnen();

    Kontext &m_ctx;
    AutoreadAuftraege &m_auftraege;
    AutoreadLoggerZugang &m_zugang;
    AutoreadUmgebung &m_umgebung;

    // State of one call.
    bool m_laufBegonnen = false;
    bool m_ende = false;
    QString m_vorherigeVerbindung;     // closed for a job; reopened at the end
    bool m_vorherModem = false;
    // The user accepted the interruption. A run that ends to let dialogs
    // close or a read-out stop hands it on to the next call, so that the
    // job does not ask twice; otherwise it ends with the call.
    bool m_freigegeben = false;
    bool m_weiterFreigegeben = false;
    // Jobs whose busy port has been reported (once until the port opens).
    QSet<QString> m_besetztGemeldet;
};
