#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QString>

namespace plotvane {

// The library's texts: text n of the language base set with SetLanguage
// (1000 German, 2000 English, 3000 Czech, 4000 Spanish, 5000 French).
namespace pvtext {
PLOTVANE_EXPORT QString text(int n);
PLOTVANE_EXPORT QString text(int n, int basis);
PLOTVANE_EXPORT int basis();
PLOTVANE_EXPORT void setzeBasis(int basis);
// Whether the table holds entry n in every language (for a table test).
PLOTVANE_EXPORT bool vollstaendig(int n);
PLOTVANE_EXPORT QStringList tabellenFehler();
} // namespace pvtext

} // namespace plotvane
