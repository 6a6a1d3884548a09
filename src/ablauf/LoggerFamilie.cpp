/*
 * Decides from the hexadecimal digits of a module ID whether a search treats it as a logger.
 */
#include "ablauf/LoggerFamilie.h"

namespace {
int ziffer(quint32 id, int stelle)
{
    // stelle 1 shifts by 28 bits, so 0x12300000 gives d1 = 1, d2 = 2 and d3 = 3.
    return int((id >> (4 * (8 - stelle))) & 0xF);
}
} // namespace

bool LoggerFamilie(quint32 id)
{
    const int d1 = ziffer(id, 1), d2 = ziffer(id, 2), d3 = ziffer(id, 3);
    return d3 == 2 || (d2 == 2 && d3 == 3) || (d2 == 1 && d3 == 2) || ((d1 == 3 || d1 == 9) && d2 == 8 && d3 == 1);
}

bool BusmasterLoggerFamilie(quint32 id)
{
    const int d2 = ziffer(id, 2), d3 = ziffer(id, 3);
    return d3 == 2 || (d2 == 2 && d3 == 3);
}
