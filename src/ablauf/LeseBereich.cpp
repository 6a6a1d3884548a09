/*
 * Derives the concrete start and stop of a read-out from a LeseBereich. It also gives the overlap
 * of several loggers' ranges and the number of values a range holds.
 */
#include "ablauf/LeseBereich.h"

#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"

#include <algorithm>

void LeseBereich::fuer(const LoggerModell &m, Datum &start, Datum &stopp) const
{
    start = mitVon ? von : m.P_LoggerStart();
    stopp = mitBis ? bis : m.P_LoggerStopp();
}

bool LeseBereich::gemeinsam(const QVector<LoggerSitzung *> &sitzungen, Datum &beginn, Datum &ende)
{
    bool erste = true;
    for (const LoggerSitzung *s : sitzungen) {
        const LoggerModell &m = s->modell();
        if (erste) {
            beginn = m.P_LoggerStart();
            ende = m.P_LoggerStopp();
            erste = false;
        } else {
            beginn = std::max(beginn, m.P_LoggerStart());
            ende = std::min(ende, m.P_LoggerStopp());
        }
    }
    // Returns true once any session was seen; for an empty list, beginn and ende keep whatever the
    // caller passed in.
    return !erste;
}

qint64 LeseBereich::werte(LoggerSitzung &s) const
{
    Datum start = 0, stopp = 0;
    fuer(s.modell(), start, stopp);
    const qint32 n = s.leser().LLS_CalcNrOfValuesWanted(start, stopp);
    // A negative count from the reader is treated as 0 and multiplied by the series count. For
    // example, 100 values on 3 series gives 300.
    return qint64(std::max<qint32>(0, n)) * s.modell().P_Serien();
}
