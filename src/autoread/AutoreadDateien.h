#pragma once
// The names of the files an Autoread run writes: per logger the job's folder
// and prefix, "_", the logger's 8-digit ID and, unless the job keeps one
// file per logger, "__" and the nominal date of the run in the locale's date
// order ("_" between day, month and year). A second file of the same logger
// and day gets "_2", the next "_3", ...; the export takes the data file's
// name with ".csv".
#include "zeit/Datum.h"

#include <QString>

struct AutoreadAuftrag;

namespace autoreaddatei {

// The name without ending and without the "_2" suffix.
QString Basis(const AutoreadAuftrag &auftrag, quint32 id, Datum nominal, int datumsReihenfolge);
// The data file of a run: Basis + ".lx1"; one that exists is kept unless
// the job keeps one file per logger (which the new one then replaces), and
// the name gets "_2", "_3", ... until it is free.
QString Datendatei(const QString &basis, bool singleFile);
// The export beside it: ".csv" in place of ".lx1".
QString Exportdatei(const QString &datendatei);
// The job editor's preview of the names: prefix, "_", "XXXXXXXX" for the ID,
// and "__" with the date order's placeholder unless single file; ".lx1".
QString Vorschau(const QString &praefix, bool singleFile, int datumsReihenfolge);

} // namespace autoreaddatei
