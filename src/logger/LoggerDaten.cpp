/*
 * Keeps a logger window's data as one value array per series. A separate time array exists only
 * once a record's time has been set apart from start + index × cycle. Every creation goes through
 * the five-argument anlegen, which empties first, so a failure leaves empty data. anlegen, kuerzen
 * and setzeZeit each keep the header's Stopp at the last record's time.
 */
#include "logger/LoggerDaten.h"

#include <algorithm>
#include <new>

bool LoggerDaten::anlegen(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus)
{
    return anlegen(serien, datensaetze, start, zyklus, true);
}

bool LoggerDaten::anlegenUngefuellt(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus)
{
    return anlegen(serien, datensaetze, start, zyklus, false);
}

bool LoggerDaten::anlegen(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus, bool nullen)
{
    // Emptying first means a rejected count or a failed allocation leaves nothing of the data from
    // before. A count of 0 series or 0 records is accepted and gives data that leer() reports as
    // empty.
    leeren();
    if (serien < 0 || serien > MaxSerien || datensaetze < 0)
        return false;
    try {
        m_werte.resize(std::size_t(serien));
        // Without nullen, the OhneNullen allocator leaves the new values unwritten, so the caller
        // must write every one of them.
        for (auto &w : m_werte) {
            if (nullen)
                w.assign(std::size_t(datensaetze), 0.0);
            else
                w.resize(std::size_t(datensaetze));
        }
    } catch (const std::bad_alloc &) {
        // Releases whatever part of the arrays was already allocated before the failure.
        leeren();
        return false;
    }
    m_kopf.Serien = serien;
    m_kopf.Datensaetze = datensaetze;
    m_kopf.Start = start;
    m_kopf.Zyklus = zyklus;
    stoppNachfuehren();
    return true;
}

void LoggerDaten::leeren()
{
    // The source kind survives emptying. The rest of the header, the value arrays and any time
    // array are dropped, and the swaps hand their memory back.
    const auto quelle = m_kopf.QuellArt;
    m_kopf = DateiKopf{};
    m_kopf.QuellArt = quelle;
    std::vector<Werte>().swap(m_werte);
    std::vector<double>().swap(m_zeiten);
}

void LoggerDaten::kuerzen(qint32 n)
{
    if (n < 0)
        n = 0;
    // An n at or above the record count returns at once, so kuerzen never grows the data.
    if (n >= m_kopf.Datensaetze)
        return;
    for (auto &w : m_werte) {
        w.resize(std::size_t(n));
        w.shrink_to_fit();
    }
    // The time array is shortened only when it exists; equidistant data stay without one.
    if (!m_zeiten.empty()) {
        m_zeiten.resize(std::size_t(n));
        m_zeiten.shrink_to_fit();
    }
    m_kopf.Datensaetze = n;
    stoppNachfuehren();
}

Datum LoggerDaten::P_Daten_T(qint32 i) const
{
    if (i < 0 || i >= m_kopf.Datensaetze)
        return 0;
    if (!m_zeiten.empty())
        return m_zeiten[std::size_t(i)];
    // Datum counts days, so the cycle in seconds is divided by the seconds per day. Example: with
    // a 60 s cycle, record 1440 lies exactly one day after Start.
    return m_kopf.Start + double(i) * double(m_kopf.Zyklus) / datum::SekundenProTag;
}

void LoggerDaten::setzeZeit(qint32 i, Datum t)
{
    if (i < 0 || i >= m_kopf.Datensaetze)
        return;
    if (m_zeiten.empty()) {
        // A time equal to the computed one keeps the data equidistant. Otherwise every time is
        // written into an array before the one record changes.
        if (t == P_Daten_T(i))
            return;
        m_zeiten = zeitArray();
    }
    m_zeiten[std::size_t(i)] = t;
    // Setting record 0 moves Start, but the other records keep their array times.
    if (i == 0)
        m_kopf.Start = t;
    if (i == m_kopf.Datensaetze - 1)
        m_kopf.Stopp = t;
}

std::vector<double> LoggerDaten::zeitArray() const
{
    if (!m_zeiten.empty())
        return m_zeiten;
    // std::max guards the array size against a negative record count.
    std::vector<double> t(std::size_t(std::max<qint32>(m_kopf.Datensaetze, 0)));
    for (qint32 i = 0; i < m_kopf.Datensaetze; ++i)
        t[std::size_t(i)] = P_Daten_T(i);
    return t;
}

double LoggerDaten::P_Daten_Y(int serie, qint32 i) const
{
    return inBereich(serie, i) ? m_werte[std::size_t(serie)][std::size_t(i)] : 0.0;
}

void LoggerDaten::setzeWert(int serie, qint32 i, double wert)
{
    if (inBereich(serie, i))
        m_werte[std::size_t(serie)][std::size_t(i)] = wert;
}

double *LoggerDaten::serie(int s)
{
    return s >= 0 && s < m_kopf.Serien ? m_werte[std::size_t(s)].data() : nullptr;
}

const double *LoggerDaten::serie(int s) const
{
    return s >= 0 && s < m_kopf.Serien ? m_werte[std::size_t(s)].data() : nullptr;
}

void LoggerDaten::stoppNachfuehren()
{
    // With no records, Stopp equals Start.
    m_kopf.Stopp = m_kopf.Datensaetze > 0 ? P_Daten_T(m_kopf.Datensaetze - 1) : m_kopf.Start;
}
