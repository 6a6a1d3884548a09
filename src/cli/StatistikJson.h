#pragma once
// The statistics of a data or function file's series for `ostrani-cli info
// --stats`: per series an object with the counts, minimum and maximum with
// the local time of their first occurrence, mean, standard deviation and, for
// temperatures, the mean kinetic temperature (null where there is no figure).
#include <QJsonArray>

struct Kontext;
struct DateiBeschreibung;
class LoggerDaten;

namespace statistikjson {

// One object per series, over every record; the activation energy of the settings.
QJsonArray serien(Kontext &ctx, const DateiBeschreibung &b, const LoggerDaten &d, bool funktion);

} // namespace statistikjson
