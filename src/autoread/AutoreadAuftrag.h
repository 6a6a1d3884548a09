#pragma once
// One Autoread job: a connection, the loggers on it, where their data go, the
// schedule and how much data each run reads.
#include "zeit/Datum.h"

#include <QList>
#include <QString>

#include <cstdint>

struct AutoreadLogger
{
    quint32 LoggerID = 0;          // 8 hexadecimal digits
    int16_t Loggeradresse = 0;     // bus address of channel 1
    Datum Letzter = 0;             // nominal due time of the last run
    Datum LetzterErfolgreich = 0;  // local time of the last value read by the last successful run; 0: never
};

struct AutoreadAuftrag
{
    enum Zyklusart : int16_t { Monatlich = 0, Woechentlich = 1, Taeglich = 2 };
    // What a run reads: all data, or the data since the last successful read
    // with an overlap.
    enum Datenart : int16_t {
        AlleDaten = 0,
        OhneUeberlappung = 1,
        EineStunde = 2,
        EinTag = 3,
        EineWoche = 4,
        EinMonat = 5,
    };

    QString Auftragsname;
    QString Anschluss;             // connection name of the connection list
    // Destination folder, a separator and the file-name prefix (which may be
    // empty, so the value may end in the separator).
    QString Datei;
    bool SingleFile = false;       // one file per logger, overwritten by each run
    bool Export = false;           // also export as delimited text
    bool DiagrammDruck = false;    // also print a diagram per channel
    QList<AutoreadLogger> logger;
    int16_t Zyklus = Taeglich;
    int16_t ZyklusTag = 0;         // monthly: day of month (1-based); weekly: day from the first day of the week (0-based)
    Datum ZyklusZeit = 0;          // its time of day counts
    int16_t Daten = AlleDaten;

    int16_t Loggerzahl() const { return int16_t(logger.size()); }
};
