#pragma once
#include "ranconn/RanconnExport.h"

#include <QString>
#include <QStringList>

// The library's texts: entry n of its own table for the language base the
// host set (1000 German, 2000 English, 3000 Czech, 5000 French). With the
// partner flag set, the names of the bus system and of the two interface
// devices are replaced by the partner's names for them.
namespace ranconn {

RANCONN_EXPORT QString Text(int n);
// Entry n of a given base, without the partner replacements.
RANCONN_EXPORT QString TextRoh(int n, int basis);

RANCONN_EXPORT int Sprachbasis();
// Offset of the bus library's texts for the language base:
// 1000 -> 0, 3000 -> 8192, 5000 -> 16384, any other base -> 4096.
RANCONN_EXPORT int BusSprachOffset();
RANCONN_EXPORT void setzeSprachbasis(int basis);

RANCONN_EXPORT bool Partner();
RANCONN_EXPORT void setzePartner(bool partner);
// The three replacements of the partner flag.
RANCONN_EXPORT QString FuerPartner(QString text);

// "Ranconn.ocx V" major "." minor, and "." revision when it is not 0.
RANCONN_EXPORT QString VersionString();

// Whether the table holds entry n in every language, and the lines it could
// not read (for a test of the table).
RANCONN_EXPORT bool TextVollstaendig(int n);
RANCONN_EXPORT QStringList TabellenFehler();

} // namespace ranconn
