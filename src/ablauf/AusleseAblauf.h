#pragma once
// The read-out pipeline: the one way the program reads loggers, for the
// read-out dialog, ostrani-cli and Autoread alike.
//
//   connect       the caller opens the context's connection
//   identify      verbinden: a silent session in the workspace, identified,
//   state           with its properties, state and values read
//   settings      einstellungen: the settings register and the extended
//                   information, where not read yet
//   read a range  lesen: the recording chosen on a multi-recording logger,
//                   the range `bereich` read into the session's record
//   save          speichern: the record as a data file in `ordner`, under
//                   the logger's ID and the day (`_2`, `_3`, … while taken)
//
// Each step reports through the context's progress window and messages; a
// silent session hands its messages to `bericht`. The dialog runs `lesen`
// on the sessions its windows show; ostrani-cli and Autoread run `auslesen`
// (every step) for each logger on the bus.
#include "ablauf/LeseBereich.h"
#include "zeit/Datum.h"

#include <QString>

#include <functional>

struct Kontext;
class Arbeitsbereich;
class BerichtSenke;
class LoggerModell;
class LoggerSitzung;

class AusleseAblauf
{
public:
    // What became of one logger.
    enum class Stand {
        Gelesen,            // data read (and saved, where saving was asked for)
        NichtVerbunden,     // the logger could not be identified
        Leer,               // the logger holds no record
        AufzeichnungFehlt,  // its recording could not be selected
        KeinBereich,        // the range holds no record (or starts after it ends)
        NichtGelesen,       // no data could be read
        NichtGespeichert,   // read, but the file could not be written
    };
    struct Ergebnis
    {
        int slot = 0;                  // the session in the workspace; 0 when none was opened
        Stand stand = Stand::NichtVerbunden;
        bool vollstaendig = true;      // every value of the range was read
        QString pfad;                  // the data file written
        QString grund;                 // why it was not written
    };
    // Writes a logger record as a data file; false with the reason.
    using Schreiber = std::function<bool(Kontext &ctx, const LoggerModell &logger, const QString &pfad, QString &grund)>;

    explicit AusleseAblauf(Kontext &ctx);

    // --- set by the caller
    LeseBereich bereich;               // all data unless set
    BerichtSenke *bericht = nullptr;   // where silent sessions hand their messages
    QString ordner;                    // the folder of the data files
    Datum tag = 0;                     // the day in the file names
    Schreiber schreiber;               // the data-file writer unless set

    // --- the steps
    // A silent session for the logger at `adresse` in a new slot of
    // `arbeit`, identified with its properties and state and titled with its
    // name (or its ID and type); 0 when it could not be identified.
    int verbinden(Arbeitsbereich &arbeit, qint16 adresse);
    // The settings register and the extended information, where not read yet.
    void einstellungen(LoggerSitzung &s);
    // Reads `bereich` from the logger of `s` into its record. A range that
    // holds no record of the logger (or begins after it ends) is refused
    // with a message before anything is read; one that reaches beyond the
    // records is read as far as they go.
    Stand lesen(LoggerSitzung &s);
    // The last `lesen` was cancelled or stopped by a read error: the caller
    // reads no further logger (the values read until then stay).
    bool abgebrochen() const { return m_abgebrochen; }
    // The last `lesen` read every value it wanted.
    bool vollstaendig() const { return m_vollstaendig; }
    // Writes the record of `s` as a data file in `ordner`; the path written,
    // or false with the reason. The name is claimed when the file is written:
    // the first free one is created, empty, by this run alone (another run
    // saving at the same moment finds it taken and takes the next), and the
    // finished file then replaces that empty one. A file this run did not
    // create is never written over; a failed save leaves nothing behind.
    bool speichern(LoggerSitzung &s, QString &pfad, QString &grund);

    // Every step for the logger at `adresse`; the session stays in the
    // workspace (the caller closes it).
    Ergebnis auslesen(Arbeitsbereich &arbeit, qint16 adresse);

    // The file for logger `id` read on `tag` in folder `ordner`: the 8-digit
    // ID, "__" and the date in the locale's order joined by "_", ".lx1";
    // "_2", "_3", ... before ".lx1" while the name is taken.
    static QString dateiName(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner);
    // The same name, claimed: created empty by this call alone. Empty, and
    // the reason, when no file can be created in the folder.
    static QString dateiNameBelegen(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner,
                                    QString &grund);
    // A file can be created in `ordner` (checked before the first logger is read).
    static bool ordnerBeschreibbar(const QString &ordner);
    // The program's data-file writer.
    static Schreiber datenDateiSchreiber();

private:
    void meldung(LoggerSitzung &s, const QString &text);

    Kontext &m_ctx;
    bool m_abgebrochen = false;
    bool m_vollstaendig = true;
};
