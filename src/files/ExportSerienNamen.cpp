/*
 * Gives each series a unique head name, falling back from its own name to its column head and then
 * to a numbered substitute.
 */
#include "files/ExportSerienNamen.h"

#include <QSet>

QStringList ExportSerienNamen(const ExportQuelle &q, const QString &ersatz, const QStringList &vergeben)
{
    const int n = q.daten ? q.daten->P_Daten_Serien() : int(q.einheiten.size());
    QSet<QString> genommen(vergeben.begin(), vergeben.end());
    QStringList namen;
    for (int s = 0; s < n; ++s) {
        QString name = q.namen.value(s).trimmed();
        if (name.isEmpty())
            name = q.spaltenKoepfe.value(s).trimmed();
        if (name.isEmpty())
            name = ersatz + QLatin1Char(' ') + QString::number(s + 1);
        QString frei = name;
        // Every chosen name joins genommen, so two series named "Temp" become "Temp" and "Temp
        // (2)", and a name in vergeben is never reused.
        for (int k = 2; genommen.contains(frei); ++k)
            frei = name + QStringLiteral(" (%1)").arg(k);
        genommen.insert(frei);
        namen << frei;
    }
    return namen;
}
