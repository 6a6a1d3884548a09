#pragma once
// Everything a data file holds besides the values: the identity of the
// logger, one channel, alarm and extended record per series, the comment and
// the window name. Writing takes it with the window's LoggerDaten; reading
// fills it together with a LoggerDaten of its own (DateiBereitstellung),
// which the window then takes over.
//
// Function files use the same records: a series' unit and kind texts are the
// channel record's EinheitText and MessartText, its decimals DP; identity,
// alarms and extended information stay empty.
#include "logger/KanalAlarm.h"
#include "logger/KanalInfo.h"
#include "logger/LoggerDaten.h"
#include "logger/LoggerKanal.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

struct DateiBeschreibung
{
    enum class Art { Logger, Funktion };

    Art art = Art::Logger;
    qint32 Version = 0;             // the version read (writing always writes the current one)
    quint32 ID = 0;
    double ProgVersion = 0;         // version x 10
    qint32 ProgKennung = 0;
    bool LoggerBezeichner = false;  // the logger supports channel labels
    QVector<LoggerKanal> kanal;     // one per series
    QVector<KanalInfo> info;
    QVector<KanalAlarm> alarm;
    QString Kommentar;
    QString Name;                   // the window name (MyName)

    int serien() const { return int(kanal.size()); }
    // Sizes the three per-series arrays to n.
    void setzeSerien(int n)
    {
        kanal.resize(n);
        info.resize(n);
        alarm.resize(n);
    }
};

// The staging area: one file's contents as read, before a window takes them.
struct DateiBereitstellung
{
    DateiBeschreibung beschreibung;
    LoggerDaten daten;
    // The data header as the file gives it (series, records, cycle, first
    // and last time); filled by the header-only reading too, which leaves
    // `daten` empty.
    DateiKopf kopf;
};
