#pragma once
// What a report of a function document holds (BerichtQuelle): its name,
// records, first and last record, interval and comment, a row per series
// (name, unit, source), its data table for a range, and its series as the
// diagrams show them.
#include "base/BerichtQuelle.h"

struct Kontext;
class FunktionsFensterModell;

class FunktionsBericht final : public BerichtQuelle
{
public:
    FunktionsBericht(const Kontext &ctx, const FunktionsFensterModell &funktion);

    QString titel() const override;
    QList<BerichtFeld> kopfFelder() const override;
    QList<QStringList> einstellungsZeilen() const override;
    QList<QStringList> infoZeilen() const override;
    QStringList tabellenKopf() const override;
    QList<QStringList> tabellenZeilen(Datum von, Datum bis) const override;
    BerichtDiagramm diagramm() const override;

private:
    const Kontext &m_ctx;
    const FunktionsFensterModell &m_f;
};
