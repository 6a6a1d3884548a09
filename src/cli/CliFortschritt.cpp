/*
 * Writes progress as lines, one per tenth of the bar: values 3, 7, 12 under title T print "T: 3%"
 * and "T: 12%"; zeigen or a new title starts the count again.
 */
#include "cli/CliFortschritt.h"

void CliFortschritt::zeigen()
{
    m_sichtbar = true;
    m_cancel = false;
    m_zehntel = -1;
}

void CliFortschritt::setzeTitel(const QString &titel)
{
    if (titel == m_titel)
        return;
    m_titel = titel;
    m_zehntel = -1;
}

void CliFortschritt::setzeWert(int prozent)
{
    const int zehntel = prozent / 10;
    if (!m_sichtbar || zehntel == m_zehntel || !m_zeile)
        return;
    m_zehntel = zehntel;
    m_zeile(m_titel + QStringLiteral(": ") + QString::number(prozent) + QLatin1Char('%'));
}
