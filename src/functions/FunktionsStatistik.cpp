/*
 * Builds a statistics source over a function window's series: it points at their values and reads
 * times through the window.
 */
#include "functions/FunktionsStatistik.h"

#include "functions/FunktionsFensterModell.h"

statistik::Quelle FunktionsStatistik(const FunktionsFensterModell &f)
{
    statistik::Quelle q;
    // Without series the record count is 0.
    q.datensaetze = f.P_Daten_Serien() > 0 ? f.P_Daten_Datensaetze() : 0;
    for (int k = 0; k < f.P_Daten_Serien(); ++k) {
        const FunktionsSerie &s = f.serie(k);
        // A series with fewer values than the record count gets no data pointer.
        q.serien.append({s.name, s.einheit, s.dp, s.werte.size() >= q.datensaetze ? s.werte.constData() : nullptr,
                         statistik::Fehlerregel::Funktion, statistik::temperaturAusEinheit(s.einheit)});
    }
    q.zeit = [&f](qint64 i) { return f.zeit().value(i); };
    return q;
}
