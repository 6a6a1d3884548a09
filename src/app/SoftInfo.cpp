#include "app/SoftInfo.h"

#include "app/Kontext.h"

#include <QLocale>

namespace softinfo {

QString programmText()
{
    QString s = produkt::Name + QStringLiteral(" V%1.%2").arg(produkt::Major).arg(produkt::Minor);
    if (produkt::Revision != 0)
        s += QStringLiteral(".%1").arg(produkt::Revision);
    return s;
}

QString funktionsText(const Kontext &ctx)
{
    return QLatin1Char('\n') + ctx.Text(997) + ctx.Text(998);
}

bool testVersion()
{
    return produkt::Revision != 0 || produkt::Major < 1;
}

QString versionsText(const SoftInfoDaten &d)
{
    QString s;
    if (!d.diagrammVersion.isEmpty())
        s += d.diagrammVersion + QLatin1Char('\n');
    s += d.busVersion;
    if (testVersion()) {
        const QLocale l = QLocale::system();
        s += QStringLiteral("\n DST:") + l.toString(datum::zuQDateTime(d.sommerzeitBeginn), QLocale::ShortFormat);
        s += QStringLiteral("\n SST:") + l.toString(datum::zuQDateTime(d.sommerzeitEnde), QLocale::ShortFormat);
    }
    for (const QString &zeile : {d.kurvenVersion, d.verbindungsVersion, d.letzteVerbindung})
        if (!zeile.isEmpty())
            s += QLatin1Char('\n') + zeile;
    return s;
}

} // namespace softinfo
