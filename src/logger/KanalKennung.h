#pragma once
// Module IDs are 8 hexadecimal digits that read as a decimal serial number
// (0x23000009 is serial 23000009). The channels of a module count on in that
// decimal reading: channel 2 of 23000009 is 23000010, never 2300000A.
#include <QString>
#include <QtGlobal>

namespace kennung {

// The decimal number the ID's hexadecimal digits spell; -1 when a digit is A-F.
qint64 alsSerie(quint32 id);
// The ID whose hexadecimal digits spell the decimal serial; 0 outside 0..99999999.
quint32 ausSerie(qint64 serie);
// The ID `schritte` serial numbers on (or back, when negative); 0 when that
// leaves the 8-digit range or the ID is no decimal reading.
quint32 weiter(quint32 id, int schritte);
// 8 hexadecimal digits, upper case.
QString text(quint32 id);

// Families read from the digits.
bool mitKorrektur(quint32 id);             // offset and slope correction
bool zyklusUeberTasten(quint32 id);        // cycle can be set on the device keys ("23")
bool impulsModul(quint32 id);              // pulse/counter module ("32")

} // namespace kennung
