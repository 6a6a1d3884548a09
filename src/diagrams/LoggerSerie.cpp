/*
 * Helpers that hand a logger window's channel to a diagram window. LoggerKanalZeigen builds time
 * and value vectors from the record and adds a new series. The series carries the channel's unit,
 * kind and display limits as alarm bounds, and the view is zoomed to fit when it is accepted.
 * zeigtQuelle checks whether a diagram already shows a given source. LoggerKanalAktualisieren
 * replaces the points of a series the diagram already shows. Channels count from 1 and the data's
 * series from 0, hence kanal - 1.
 */
#include "diagrams/LoggerSerie.h"

#include "diagrams/DiagrammZiel.h"
#include "logger/LoggerModell.h"


namespace diagramme {

QString LoggerSerienTitel(const LoggerModell &m, int kanal)
{
    return m.SerienTitel(kanal);
}

bool LoggerKanalZeigen(DiagrammZiel &ziel, const LoggerModell &m, int slot, int kanal)
{
    const LoggerDaten &d = m.daten;
    const double *werte = d.serie(kanal - 1);
    // No series for that index, or a channel beyond the channel list, returns false and adds
    // nothing.
    if (!werte || kanal > m.kanal.size())
        return false;
    const qint32 anzahl = d.P_Daten_Datensaetze();
    QVector<double> x(anzahl), y(anzahl);
    for (qint32 i = 0; i < anzahl; ++i) {
        x[i] = d.P_Daten_T(i);
        // logger values above 13056 are error codes: a gap
        y[i] = werte[i] > 13056 ? DiagrammZiel::Luecke : werte[i];
    }
    const LoggerKanal &k = m.kanal[kanal - 1];
    // The caller's batch state is saved and restored afterwards, so a batch opened by
    // DiagrammOeffnen::ok stays on.
    const bool gebuendelt = ziel.IsBatched();
    ziel.setIsBatched(true);
    const bool ok = ziel.SeriesAdd(LoggerSerienTitel(m, kanal), DiagrammZiel::LoggerQuelle, short(slot), short(kanal),
                                   anzahl, x, y, k.EinheitText, k.MessartText, true, k.AnzeigeMin, k.AnzeigeMax);
    // The view is zoomed to fit only when the control accepted the series.
    if (ok)
        ziel.ZoomAll();
    ziel.setIsBatched(gebuendelt);
    return ok;
}

// A kanal of 0 matches any channel of that source.
bool zeigtQuelle(const DiagrammZiel &ziel, int formart, int slot, int kanal)
{
    for (short g = 1; g <= ziel.NumGroups(); ++g)
        for (int k = 1; k <= ziel.NumSeries(g); ++k)
            if (ziel.QuellFormArt(g, short(k)) == formart && ziel.QuellModul(g, short(k)) == slot &&
                (kanal == 0 || ziel.QuellKanal(g, short(k)) == kanal))
                return true;
    return false;
}

bool LoggerKanalAktualisieren(DiagrammZiel &ziel, int slot, int kanal, const LoggerDaten &daten)
{
    const double *werte = daten.serie(kanal - 1);
    // Only a slot and channel the diagram already shows are updated; otherwise the call returns
    // false and the diagram is untouched.
    if (!werte || !zeigtQuelle(ziel, DiagrammZiel::LoggerQuelle, slot, kanal))
        return false;
    const qint32 anzahl = daten.P_Daten_Datensaetze();
    QVector<double> x(anzahl);
    for (qint32 i = 0; i < anzahl; ++i)
        x[i] = daten.P_Daten_T(i);
    ziel.setIsBatched(true);
    // the control makes gaps of the error values of a logger source itself
    ziel.SeriesUpdate(DiagrammZiel::LoggerQuelle, short(slot), short(kanal), anzahl, x,
                      QVector<double>(werte, werte + anzahl));
    return true;
}

} // namespace diagramme
