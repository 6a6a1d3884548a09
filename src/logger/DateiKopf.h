#pragma once
// The header every set of read data carries, in a logger window and in a
// function window alike: series count, record count, where the data come
// from, the cycle and the first and last time.
#include "zeit/Datum.h"

#include <QtGlobal>

struct DateiKopf
{
    enum Quelle : qint16 { Logger = 0, Funktion = 1 };

    qint32 Serien = 0;          // P_Daten_Serien
    qint32 Datensaetze = 0;     // P_Daten_Datensaetze
    qint16 QuellArt = Logger;
    qint32 Zyklus = 0;          // DatenZyklus, seconds
    Datum Start = 0;            // DatenStart, standard time
    Datum Stopp = 0;            // DatenStopp, standard time
};
