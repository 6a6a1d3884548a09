/*
 * Builds the names of the files an Autoread run writes, and the job editor's preview of them.
 * Basis joins the job's folder-and-prefix value, the logger ID and, unless the job keeps one file
 * per logger, the nominal date. Datendatei adds ".lx1" and, for dated files, looks on disk for a
 * free numbered name. Exportdatei derives the ".csv" name from the data file's name, and Vorschau
 * mirrors Basis with placeholders without touching the disk.
 */
#include "autoread/AutoreadDateien.h"

#include "autoread/AutoreadAuftrag.h"
#include "base/Zeittexte.h"
#include "logger/KanalKennung.h"

#include <QFileInfo>

namespace autoreaddatei {

namespace {

// True when the prefix is empty, so the value already ends in the folder separator and no "_" goes
// before the ID.
bool endetMitTrenner(const QString &datei)
{
    return datei.endsWith(QLatin1Char('/')) || datei.endsWith(QLatin1Char('\\'));
}

// Orders 0 and 1 have their own placeholder; any other value gets the year-first one.
QString datumsPlatzhalter(int reihenfolge)
{
    if (reihenfolge == 0)
        return QStringLiteral("MM_DD_YYYY");
    if (reihenfolge == 1)
        return QStringLiteral("DD_MM_YYYY");
    return QStringLiteral("YYYY_MM_DD");
}

} // namespace

QString Basis(const AutoreadAuftrag &a, quint32 id, Datum nominal, int reihenfolge)
{
    QString name = a.Datei;
    if (!endetMitTrenner(name))
        name += QLatin1Char('_');
    name += kennung::text(id);
    if (!a.SingleFile)
        name += QStringLiteral("__") + DatumText(nominal, reihenfolge, QStringLiteral("_"));
    return name;
}

QString Datendatei(const QString &basis, bool singleFile)
{
    QString name = basis + QStringLiteral(".lx1");
    if (singleFile)
        return name;
    // A taken "x.lx1" leads to "x_2.lx1", then "x_3.lx1", and so on until a name is absent; the
    // name is only known to be free when it is checked.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = basis + QLatin1Char('_') + QString::number(n) + QStringLiteral(".lx1");
    return name;
}

QString Exportdatei(const QString &datendatei)
{
    QString name = datendatei;
    // The ending is matched without regard to case, so "A.LX1" gives "A.csv"; any other name keeps
    // its ending and gets ".csv" appended.
    if (name.endsWith(QStringLiteral(".lx1"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".csv");
}

QString Vorschau(const QString &praefix, bool singleFile, int reihenfolge)
{
    QString name = praefix.isEmpty() ? QString() : praefix + QLatin1Char('_');
    name += QStringLiteral("XXXXXXXX");
    if (!singleFile)
        name += QStringLiteral("__") + datumsPlatzhalter(reihenfolge);
    return name + QStringLiteral(".lx1");
}

} // namespace autoreaddatei
