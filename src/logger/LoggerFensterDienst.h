#pragma once
// Opening logger windows, for whoever needs one: the connect dialog, the
// data-file reader, view restore and Autoread. The program's shell carries
// it out (the windows live in its logger window list); Kontext::loggerFenster
// points at it.
#include <QString>
#include <QtGlobal>

class LoggerModell;
class LoggerSteuerung;
class BerichtSenke;

class LoggerFensterDienst
{
public:
    virtual ~LoggerFensterDienst() = default;

    // NeuesLoggerFenster: opens a logger window in a new slot and returns the
    // slot. A live logger (any address but 256) is identified at once; when
    // that fails the window goes again and the result is 0. Address 256 opens
    // an empty data-file window whose Filename is `titel`: fill its record
    // (modell(slot)), then call zeigeDaten(slot). A silent (Autoread) window
    // asks nothing and hands its failures to `bericht`.
    virtual int NeuesLoggerFenster(const QString &titel, qint16 adresse, bool autoread,
                                   BerichtSenke *bericht = nullptr) = 0;
    // The slot of the open live window of the logger at `adresse`, 0 when none.
    virtual int fensterFuerAdresse(qint16 adresse) const = 0;
    // The slot of the open data-file window showing `pfad`, 0 when none.
    virtual int fensterFuerDatei(const QString &pfad) const = 0;
    // Brings the window of `slot` to the front.
    virtual void fokussiere(int slot) = 0;
    // The record and the command sequences of an open window; nullptr for a closed slot.
    virtual LoggerModell *modell(int slot) = 0;
    virtual LoggerSteuerung *steuerung(int slot) = 0;
    // After the record's data or channels changed from outside (a file was
    // read, a read-out finished): rebuild the window's tables.
    virtual void zeigeDaten(int slot) = 0;
    // After a read-out into the record: as zeigeDaten, and the comment
    // template when so set and the data tab in front.
    virtual void datenGelesen(int slot) = 0;
    // Closes the window without asking (a failed file read).
    virtual void entladen(int slot) = 0;
};
