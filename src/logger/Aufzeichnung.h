#pragma once
// One recording in the memory of a multi-recording logger.
#include "zeit/Datum.h"

#include <QtGlobal>

struct Aufzeichnung
{
    Datum AufzeichnungStart = 0;
    Datum AufzeichnungEnde = 0;
    qint32 AufzeichnungDatensaetze = 0;   // -1 when the logger's value is 2^31 or more
    qint32 AufzeichnungZyklus = 0;        // seconds; -1 when not between 1 and 32767
};
