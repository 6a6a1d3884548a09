/*
 * Looks up the library's texts in one table built on first use from an embedded string. A text is
 * found by its entry number plus a language base, which is held process-wide and starts at 2000.
 */
#include "plotvane/PlotvaneTexte.h"

#include "texts/TextTabelle.h"

extern const char plotvane_texte[];

namespace plotvane {

namespace pvtext {
namespace {
const TextTabelle &tabelle()
{
    static const TextTabelle t(plotvane_texte);
    return t;
}
int &aktuelleBasis()
{
    static int b = 2000;
    return b;
}
} // namespace

QString text(int n, int b)
{
    // Example: entry 15 with base 3000 reads key 3015 of the table.
    return tabelle().text(n + b);
}

QString text(int n)
{
    return text(n, aktuelleBasis());
}

int basis()
{
    return aktuelleBasis();
}

void setzeBasis(int b)
{
    // an unknown base keeps English
    aktuelleBasis() = (b == 1000 || b == 2000 || b == 3000 || b == 4000 || b == 5000) ? b : 2000;
}

bool vollstaendig(int n)
{
    for (int b : TextTabelle::Basen)
        if (!tabelle().enthaelt(b + n))
            return false;
    return true;
}

QStringList tabellenFehler()
{
    return tabelle().fehler();
}
} // namespace pvtext

} // namespace plotvane
