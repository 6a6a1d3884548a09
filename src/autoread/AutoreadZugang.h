#pragma once
// What the Autoread runner reaches beyond the job table, as interfaces:
//   - AutoreadSitzung: one logger of a job, identified and without a view,
//     that reads a range, saves, exports and prints;
//   - AutoreadLoggerZugang: opens such a logger at a bus address;
//   - AutoreadUmgebung: the host (the program's windows and dialogs, or the
//     command line): the question before a job interrupts the user, the
//     dialogs to close, the toolbar, the connection list, waiting.
// Messages go through the context, the clock is the context's, and the bus
// is the context's connection.
#include "zeit/Datum.h"

#include <QString>

#include <cstdint>
#include <memory>

class BerichtSenke;

class AutoreadSitzung
{
public:
    virtual ~AutoreadSitzung() = default;

    // The logger has records in its memory (or recordings of a multi-recording logger).
    virtual bool hatAufzeichnungen() const = 0;
    // First and last record of what is readable (logger time).
    virtual Datum loggerStart() const = 0;
    virtual Datum loggerStopp() const = 0;
    // The recording cycle in seconds.
    virtual double zyklusSekunden() const = 0;
    // Snaps `start` (logger time) to a record; `ersterDatensatz` is the
    // first record in memory. False when the start cannot be computed.
    virtual bool leseStartBerechnen(Datum &start, Datum &ersterDatensatz) = 0;
    // Reads [von, bis] (logger time) into the session.
    virtual void lesen(Datum von, Datum bis) = 0;

    // The session holds data read and not yet saved.
    virtual bool ungespeichert() const = 0;
    virtual void ungespeichertLoeschen() = 0;
    // Time of the last value read (logger time).
    virtual Datum letzterWert() const = 0;
    // The read-out was cancelled (code 0) or stopped by a bus error (its code).
    virtual bool lesefehler() const = 0;
    virtual int16_t fehlercode() const = 0;

    // Write the data file, the delimited-text export (stored settings) and
    // a diagram per channel; false with the reason.
    virtual bool speichern(const QString &pfad, QString &grund) = 0;
    virtual bool exportieren(const QString &pfad, QString &grund) = 0;
    virtual bool drucken(QString &grund) = 0;
};

class AutoreadLoggerZugang
{
public:
    virtual ~AutoreadLoggerZugang() = default;
    // Opens the logger at `adresse` silently (identification, properties,
    // state) under the caption; what it would have shown goes to `bericht`.
    // Null when it could not be opened without errors.
    virtual std::unique_ptr<AutoreadSitzung> oeffnen(const QString &caption, int16_t adresse, BerichtSenke &bericht) = 0;
};

class AutoreadUmgebung
{
public:
    virtual ~AutoreadUmgebung() = default;

    // The start-up delay is still counting.
    virtual bool startVerzoegerungLaeuft() const { return false; }
    virtual void startVerzoegerungBeenden() {}
    // The connection is in use (a live logger window, the connect dialog).
    virtual bool verbindungInBenutzung() const { return false; }
    // The name of the open connection; empty when none is open.
    virtual QString offeneVerbindung() const { return QString(); }
    // The question before a job interrupts the user (caption text 24); true: go on.
    virtual bool fragen(const QString &text) { (void)text; return true; }
    // Closes (rejects) every open dialog that is neither the main window nor
    // a child window; true when there was one: the job then waits for a
    // later tick, after the dialogs' own loops have ended.
    virtual bool dialogeSchliessen() { return false; }
    // A job begins (true: toolbar hidden) or the run ends (false: toolbar
    // shown); the Autoread panel is refreshed either way.
    virtual void laufAnzeigen(bool laeuft) { (void)laeuft; }

    // Selects the connection in the connection list, applies its additional
    // delay and opens it without messages (a modem line with its saved
    // password). 0, a bus error, or VerbindungUnbekannt; `modem` tells the kind.
    static constexpr int16_t VerbindungUnbekannt = -1002;
    virtual int16_t verbindungOeffnen(const QString &name, bool &modem) = 0;

    // Waits (the user interface keeps responding where there is one).
    virtual void warten(double sekunden) = 0;
};
