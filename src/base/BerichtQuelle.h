#pragma once
// What a report is drawn from: every kind of document (a logger session, a
// function document, a diagram document) answers the same questions, so
// that a report of any window, printed by a person or by Autoread, is built
// one way. Texts come ready to print in the context's language; nothing here
// draws.
//
//   header      kopfFelder: caption and value of each header line
//   settings    einstellungsZeilen, infoZeilen: the rows of the settings and
//               of the extended information (empty when the document has none)
//   table       tabellenKopf and tabellenZeilen(von, bis): the records whose
//               time lies in the range, one row of cells each
//   diagram     diagramm: the series to draw, with their times and values
#include "zeit/Datum.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// One header line.
struct BerichtFeld
{
    QString titel;
    QString wert;
};

// One series of a diagram. A value that is no measurement (an error code) is NaN.
struct BerichtSerie
{
    QString titel;
    QString einheit;
    QString messart;
    QVector<double> zeit;     // standard time of each point
    QVector<double> werte;
    bool alarm = false;       // alarm limits to draw
    double alarmMin = 0, alarmMax = 0;
};

struct BerichtDiagramm
{
    QString titel;
    QVector<BerichtSerie> serien;
};

class BerichtQuelle
{
public:
    virtual ~BerichtQuelle() = default;

    // The document's title (a window's caption).
    virtual QString titel() const = 0;
    virtual QList<BerichtFeld> kopfFelder() const = 0;
    virtual QList<QStringList> einstellungsZeilen() const = 0;
    virtual QList<QStringList> infoZeilen() const = 0;
    // The table's column captions, and its rows from `von` to `bis` (standard time).
    virtual QStringList tabellenKopf() const = 0;
    virtual QList<QStringList> tabellenZeilen(Datum von, Datum bis) const = 0;
    virtual BerichtDiagramm diagramm() const = 0;
};
