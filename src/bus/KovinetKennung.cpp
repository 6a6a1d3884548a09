/*
 * Turns module IDs into their eight-hex-digit text, moves along serial numbers in decimal, and
 * sorts IDs into logger families by their leading digits.
 */
#include "bus/KovinetKennung.h"

namespace kv {

QString IdText(int32_t id)
{
    return QStringLiteral("%1").arg(static_cast<uint32_t>(id), 8, 16, QLatin1Char('0')).toUpper();
}

int32_t IdVersetzt(int32_t id, int schritte)
{
    bool ok = false;
    // The hex text is read as decimal: 0x01200109 gives 1200109, plus one is 1200110, read back as
    // hex that is 0x01200110; any digit A–F makes the parse fail.
    const qint64 seriennummer = IdText(id).toLongLong(&ok, 10);
    if (!ok)
        return 0;
    const qint64 neu = seriennummer + schritte;
    if (neu < 0 || neu > 99999999)
        return 0;
    const uint32_t ergebnis = QString::number(neu).toUInt(&ok, 16);
    return ok ? static_cast<int32_t>(ergebnis) : 0;
}

int IdZiffer(int32_t id, int stelle)
{
    if (stelle < 1 || stelle > 8)
        return -1;
    // Digit 1 is the top nibble (shift by 28 bits), digit 8 the lowest (shift by 0).
    return static_cast<int>((static_cast<uint32_t>(id) >> (4 * (8 - stelle))) & 0xF);
}

bool LoggerFamilie(int32_t id)
{
    const int d1 = IdZiffer(id, 1), d2 = IdZiffer(id, 2), d3 = IdZiffer(id, 3);
    return d3 == 2 || (d2 == 2 && d3 == 3) || (d2 == 1 && d3 == 2) || ((d1 == 3 || d1 == 9) && d2 == 8 && d3 == 1);
}

bool BusmasterLoggerFamilie(int32_t id)
{
    const int d2 = IdZiffer(id, 2), d3 = IdZiffer(id, 3);
    return d3 == 2 || (d2 == 2 && d3 == 3);
}

} // namespace kv
