#pragma once
// Which modules a search offers as loggers, read from the digits d1 … d8 of
// the ID (d1 the most significant hexadecimal digit).
#include <QtGlobal>

// d3 = 2, or d2 d3 = 23 or 12, or d1 d2 d3 = 381 or 981.
bool LoggerFamilie(quint32 id);
// The narrower set a bus-master scan takes: d3 = 2, or d2 d3 = 23.
bool BusmasterLoggerFamilie(quint32 id);
