/*
 * Holds one ZeitzonenInfo from the source function and derives the daylight offset and the year's
 * changeover moments from it; the conversions themselves are done by zeit::ZuOrtszeit and
 * zeit::ZuNormalzeit.
 */
#include "base/Zeitzone.h"

#include "base/Uhr.h"

#include <QDate>

Zeitzone::Zeitzone(const Uhr *uhr, Quelle quelle)
    : m_uhr(uhr), m_quelle(quelle ? std::move(quelle) : Quelle(&zeit::SystemZeitzone))
{
}

void Zeitzone::ZeitzoneLesen()
{
    // Without a clock the system's current local time picks the year of the rules.
    const Datum jetzt = m_uhr ? m_uhr->jetzt() : datum::aus(QDateTime::currentDateTime());
    setzeInfo(m_quelle(), jetzt);
}

void Zeitzone::setzeInfo(const ZeitzonenInfo &info, Datum jetzt)
{
    m_info = info;
    if (!m_info.hatSommerzeit())
        Sommerzeitversatz = 0;
    else if (m_info.stand == ZeitzonenInfo::Sommerzeit)
        Sommerzeitversatz = m_info.DaylightBias / 1440.0;
    else
        Sommerzeitversatz = m_info.StandardBias / 1440.0;
    SommerzeitRegeln(jetzt);
}

Datum Zeitzone::Umstellungszeitpunkt(const Umstellungsregel &r, int jahr)
{
    return zeit::Umstellungszeitpunkt(r, jahr);
}

void Zeitzone::SommerzeitRegeln(Datum t)
{
    const int jahr = datum::zuDatum(t).year();
    SommerzeitBeginn = Umstellungszeitpunkt(m_info.DaylightDate, jahr);
    SommerzeitEnde = Umstellungszeitpunkt(m_info.StandardDate, jahr);
}

Datum Zeitzone::ZuOrtszeit(Datum t)
{
    // The public changeover fields are recomputed for the year of each converted value, so they
    // show the year last converted.
    if (m_info.hatSommerzeit())
        SommerzeitRegeln(t);
    return zeit::ZuOrtszeit(m_info, t);
}

Datum Zeitzone::ZuNormalzeit(Datum t)
{
    if (m_info.hatSommerzeit())
        SommerzeitRegeln(t);
    return zeit::ZuNormalzeit(m_info, t);
}
