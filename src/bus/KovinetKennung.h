#pragma once
// Identity numbers of Kovinet modules. An ID is shown as eight hexadecimal
// digits that read as a decimal serial number ("01200101"); the channels of a
// multi-channel module carry the following serial numbers, counted in decimal
// digits (…09, …10), never through the hexadecimal digits A–F.
#include <QString>

#include <cstdint>

namespace kv {

// The ID as eight hexadecimal digits with leading zeros.
QString IdText(int32_t id);

// The ID whose serial number lies `schritte` away from `id`'s (negative:
// back). 0 when `id` does not read as a decimal serial number or the result
// leaves the eight digits.
int32_t IdVersetzt(int32_t id, int schritte);

// The ID of channel `kanal` (1 = the module's own ID) of a module.
inline int32_t KanalId(int32_t id, int kanal) { return IdVersetzt(id, kanal - 1); }

// The ID's decimal digit d1 … d8 (d1 the most significant) as a number 0–15.
int IdZiffer(int32_t id, int stelle);

// A module that counts as a logger: d3 = 2, or d2 d3 = 23 or 12, or
// d1 d2 d3 = 381 or 981.
bool LoggerFamilie(int32_t id);

// The narrower set that a bus-master scan takes: d3 = 2, or d2 d3 = 23.
bool BusmasterLoggerFamilie(int32_t id);

} // namespace kv
