#pragma once
// What a report of a diagram document holds (BerichtQuelle): its title and
// the series it shows, each taken from its source (a logger session or a
// function document of the workspace) as that source's own report draws it.
// A diagram has no settings and no table of its own.
#include "base/BerichtQuelle.h"

class Arbeitsbereich;
class DiagrammZiel;

class DiagrammBericht final : public BerichtQuelle
{
public:
    DiagrammBericht(const Arbeitsbereich &arbeit, const DiagrammZiel &diagramm);

    QString titel() const override;
    QList<BerichtFeld> kopfFelder() const override;
    QList<QStringList> einstellungsZeilen() const override { return {}; }
    QList<QStringList> infoZeilen() const override { return {}; }
    QStringList tabellenKopf() const override { return {}; }
    QList<QStringList> tabellenZeilen(Datum, Datum) const override { return {}; }
    BerichtDiagramm diagramm() const override;

private:
    const Arbeitsbereich &m_arbeit;
    const DiagrammZiel &m_d;
};
