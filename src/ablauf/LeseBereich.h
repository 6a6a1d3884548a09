#pragma once
// The time range of a read-out: all the data of each logger, or the records
// from a first to a last point of time (standard time; either end may be
// left open). Also the range common to several loggers and the count of
// values a range holds, for the read-out dialog's fields and estimate.
#include "zeit/Datum.h"

#include <QVector>

class LoggerModell;
class LoggerSitzung;

struct LeseBereich
{
    bool mitVon = false, mitBis = false;
    Datum von = 0, bis = 0;   // standard time

    // All the data.
    static LeseBereich alles() { return {}; }
    // From `von` to `bis` (standard time).
    static LeseBereich zwischen(Datum von, Datum bis) { return {true, true, von, bis}; }

    // The range to read from the logger of `m`: the ends given, the open
    // ones from its first and last record (of the selected recording on a
    // multi-recording logger).
    void fuer(const LoggerModell &m, Datum &start, Datum &stopp) const;

    // The range the sessions have in common (standard time): the latest
    // first record and the earliest last one. False for no session.
    static bool gemeinsam(const QVector<LoggerSitzung *> &sitzungen, Datum &beginn, Datum &ende);

    // The values a read-out of `s` over this range reads, every channel
    // counted (the connection's block size is set on the way).
    qint64 werte(LoggerSitzung &s) const;
};
