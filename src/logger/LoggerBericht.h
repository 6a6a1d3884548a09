#pragma once
// What a report of a logger session holds (BerichtQuelle): the header of the
// logger window (name, IDs, type, records, first and last record, interval,
// comment), the rows of its settings and extended information, its data
// table for a range, and one series per channel as its diagrams show them.
#include "base/BerichtQuelle.h"

class LoggerSitzung;

class LoggerBericht final : public BerichtQuelle
{
public:
    explicit LoggerBericht(LoggerSitzung &sitzung);

    QString titel() const override;
    QList<BerichtFeld> kopfFelder() const override;
    QList<QStringList> einstellungsZeilen() const override;
    QList<QStringList> infoZeilen() const override;
    QStringList tabellenKopf() const override;
    QList<QStringList> tabellenZeilen(Datum von, Datum bis) const override;
    BerichtDiagramm diagramm() const override;

private:
    LoggerSitzung &m_s;
};
