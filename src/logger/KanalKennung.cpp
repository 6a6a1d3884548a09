/*
 * Converts between module IDs and the decimal serial their hexadecimal digits spell, steps IDs in
 * that decimal reading, prints them, and tells families apart by fixed hex-digit positions.
 */
#include "logger/KanalKennung.h"

namespace kennung {

qint64 alsSerie(quint32 id)
{
    qint64 serie = 0;
    // Nibbles are read from the highest down: 0x00000105 gives 105, while 0x0000010A gives -1.
    for (int stelle = 7; stelle >= 0; --stelle) {
        const quint32 ziffer = (id >> (4 * stelle)) & 0xF;
        if (ziffer > 9)
            return -1;
        serie = serie * 10 + ziffer;
    }
    return serie;
}

quint32 ausSerie(qint64 serie)
{
    if (serie < 0 || serie > 99999999)
        return 0;
    quint32 id = 0;
    // Digits are placed from the lowest nibble up: 23000010 becomes 0x23000010.
    for (int stelle = 0; stelle < 8; ++stelle) {
        id |= quint32(serie % 10) << (4 * stelle);
        serie /= 10;
    }
    return id;
}

quint32 weiter(quint32 id, int schritte)
{
    const qint64 serie = alsSerie(id);
    if (serie < 0)
        return 0;
    // For example, 0x23000009 stepped by 1 gives serial 23000010, so 0x23000010; 0x99999999
    // stepped by 1 leaves the range and gives 0.
    return ausSerie(serie + schritte);
}

QString text(quint32 id)
{
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
}

bool mitKorrektur(quint32 id)
{
    // Keeps only the first three hexadecimal digits.
    const quint32 familie = id & 0xFFF00000u;
    return familie == 0x38100000u || familie == 0x98100000u;
}

bool zyklusUeberTasten(quint32 id)
{
    // Bits 20..27 are the second and third hexadecimal digits.
    return ((id >> 20) & 0xFF) == 0x23;
}

bool impulsModul(quint32 id)
{
    return ((id >> 20) & 0xFF) == 0x32;
}

} // namespace kennung
