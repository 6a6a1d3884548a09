#pragma once
// The memory read-out of a connected logger: the recorded values of a time
// range, channel by channel in blocks, into the logger record's data
// (LoggerModell::daten), with the read pointer placed from the logger's
// last-record time and cycle. A logger that is still recording is first
// brought in step with its record counter, so that values and time axis match.
//
// Use (a logger window, the read-out dialog, Autoread, ostrani-cli):
//   LoggerSpeicherLesen lesen(ctx, modell);
//   lesen.Caption = "...";                  // titles of messages and progress
//   lesen.Still = true;                     // Autoread: no message boxes but the
//                                           // synchronisation and plausibility ones
//   Datum von = ..., bis = ...;             // logger (standard) time
//   lesen.LLS_LeseLoggerspeicher(von, bis); // von/bis come back as the range read
// A multi-recording logger has its recording selected first (LLS_SetzeFileZeiger).
//
// The read pointer is set before reading, moved on by -W every W values
// (W the largest multiple of the block size not above 65535) and always reset
// with -1 at the end, also after a failure.
#include "logger/DatenEmpfaenger.h"
#include "logger/LoggerModell.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class Einstellungen;
struct Kontext;

class LoggerSpeicherLesen
{
public:
    // Our own result of LeseBlock: the logger answered without an error but
    // delivered fewer values than asked for.
    static constexpr int16_t ZuWenigWerte = -1100;
    static constexpr int LeseVersuche = 4;
    static constexpr qint32 ZeigerFenster = 65535;   // records one pointer position reaches
    static constexpr int MaxSynchronisationsFehler = 30;

    LoggerSpeicherLesen(Kontext &ctx, LoggerModell &modell);

    // --- set by the owner
    QString Caption;                 // the window's caption
    bool Still = false;              // a window opened by Autoread
    // Reads and shows the settings register and the extended information
    // (run first when either has not been read yet).
    std::function<void()> EinstellungenLesen;
    // The window hides its data grid and legend (before the data change).
    std::function<void()> DatenVerbergen;
    // The window shows its new data: comment box, data tab, table, info tables.
    std::function<void()> DatenZeigen;
    // Sets or clears the window slot's Ungespeichert flag.
    std::function<void(bool)> SetzeUngespeichert;
    // The open diagram and function windows (DatenVerteilen).
    std::function<QList<DatenEmpfaenger *>()> Empfaenger;
    // Waits the given seconds between block attempts (default: busy wait on the
    // context's clock).
    std::function<void(double)> Warten;

    // A silent window hands what it would have shown here (title, text).
    std::function<void(const QString &, const QString &)> Bericht;

    // --- Autoread
    bool AutoreadLesefehler = false;
    int16_t AutoreadFehlercode = 0;
    // The last read-out was cancelled or stopped by a read error (the values
    // read until then stay); callers stop reading further loggers.
    bool Abgebrochen = false;

    // --- the read-out and its steps
    // Reads the range [start, stop] (logger time); true when data were read.
    // start and stop come back as the first and last time read.
    bool LLS_LeseLoggerspeicher(Datum &start, Datum &stop);
    bool LLS_CalcReadStartTime();
    // Values per channel for [start, stop]; also sets the connection's block size.
    qint32 LLS_CalcNrOfValuesWanted(Datum start, Datum stop);
    qint32 LLS_CalcDataOffset();
    // Selects recording Info_LMA_AufzeichnungsIndex in the logger (238).
    int16_t LLS_SetzeFileZeiger();
    // One block of `anzahl` values from `startIndex` on; up to four attempts.
    // 0, or the last failure (ZuWenigWerte for a short delivery).
    int16_t LeseBlock(int16_t adresse, qint32 startIndex, qint32 anzahl, double *puffer);
    // Hands the window's data to every diagram and function window.
    void DatenVerteilen();

    // The block size of the open connection: 140 for converter kinds 0 and 1,
    // else 250 on a modem line and 255 on a local port.
    static int32_t BlockgroesseFuer(int16_t konverter, bool fernverbindung);
    // The largest multiple of the block size not above 65535.
    static qint32 Zeigerschritt(int32_t blockgroesse);
    // The text of a read failure (bus error, or ZuWenigWerte).
    QString LeseFehlerText(int code) const;
    // The comment template file's lines, each followed by a line break
    // (empty when the name is empty or the file cannot be read).
    static QString KommentarVorlage(const QString &datei);
    // After a read-out: the comment template replaces the comment when "load
    // automatically" is on and the comment is blank or "overwrite" is on (and
    // the template file holds something). True when the comment changed.
    // Every read-out finishes through it, whoever runs it.
    static bool KommentarVorlageAnwenden(LoggerModell &m, const Einstellungen &e);

    // Range of the last read-out's source: the logger's own recording, or an
    // older recording of a multi-recording logger (never written back into
    // the logger's state).
    bool liestAeltereAufzeichnung() const { return m_aelter; }

private:
    enum class Ergebnis { Weiter, Ende, Zuruecksetzen, NaechsterDurchgang };

    // The source fields: the logger's state, or the selected recording's copy.
    qint32 &datensaetze() { return m_aelter ? m_q.datensaetze : m.P_Datensaetze; }
    Datum &startZeit() { return m_aelter ? m_q.start : m.StartZeit; }
    Datum &stoppZeit() { return m_aelter ? m_q.stopp : m.StoppZeit; }
    qint32 zyklus() const { return m_aelter ? m_q.zyklus : m.P_Zykluszeit; }

    bool letzteGewaehlt() const;
    bool liestLaufendeAufzeichnung() const;
    bool aufzeichnungLaeuft() const;
    Ergebnis zaehlerUndEnde();
    Ergebnis zeigerSetzen();
    Ergebnis synchronisieren(int durchgang, int &fehler);
    bool zyklusUndZahlPruefen();
    bool countdownSynchronisieren();
    void zuruecksetzen();
    bool lesen(Datum &start, Datum &stop);
    void fertig(bool hatteDaten, qint32 anzahl, Datum &start, Datum &stop);
    void zeigerZuruecksetzen();

    int16_t sende(int16_t befehl, double &wert, qint32 &nummer, int16_t adresse = -1);
    int meldung(const QString &text, int stil, const QString &titel, bool immer = false);
    void busFehler(int code, int stil, const QString &zusatz = QString());
    Datum jetzt() const;
    double sommerzeitversatz() const;
    void warte(double sekunden);

    Kontext &m_ctx;
    LoggerModell &m;
    bool m_aelter = false;
    struct Quelle
    {
        qint32 datensaetze = 0;
        Datum start = 0, stopp = 0;
        qint32 zyklus = 0;
    } m_q;
};
