/*
 * Splits paths into folder and file name and shortens long paths for display, treating backslash
 * and slash alike.
 */
#include "base/Pfade.h"

#include <QList>

namespace {
bool istTrenner(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}
qsizetype letzterTrenner(const QString &pfad)
{
    for (qsizetype i = pfad.size() - 1; i >= 0; --i)
        if (istTrenner(pfad.at(i)))
            return i;
    return -1;
}
} // namespace

QString OrdnerAusPfad(const QString &pfad)
{
    const qsizetype p = letzterTrenner(pfad);
    if (p < 0)
        return QString();
    if (p == 0 && pfad.at(0) == QLatin1Char('/'))
        return QStringLiteral("/"); // the root folder keeps its name
    return pfad.left(p);
}

QString DateinameOhneEndung(const QString &pfad)
{
    const QString name = pfad.mid(letzterTrenner(pfad) + 1);
    // The name is cut at its first dot, so "a.b.c" gives "a"; a name without a dot, or whose only
    // dot is the last character, comes back whole.
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    if (punkt < 0 || punkt == name.size() - 1)
        return name;
    return name.left(punkt);
}

int PfadKuerzen(const QString &text, int grenze, QString &ergebnis)
{
    ergebnis = text;
    if (text.size() > grenze) {
        QList<qsizetype> trenner; // from the last one backwards
        // The scan stops at index 1, so a separator in the first character is never a cut point.
        for (qsizetype i = text.size() - 1; i >= 1; --i)
            if (istTrenner(text.at(i)))
                trenner.append(i);
        // Each pass keeps one folder fewer before "..." and always keeps the last separator and
        // file name. For "C:\a\b\c\f.txt" (14) with limit 12: k=1 gives 16, k=2 gives 14, k=3
        // gives "C:\...\f.txt" (12) and stops. When no cut reaches the limit, the last attempt
        // stays and the returned length exceeds it.
        for (qsizetype k = 1; k < trenner.size() && ergebnis.size() > grenze; ++k)
            ergebnis = text.left(trenner.at(k) + 1) + QStringLiteral("...") + text.mid(trenner.at(0));
    }
    return static_cast<int>(ergebnis.size());
}
