/*
 * Builds the about box texts from the product constants, the language texts and the gathered
 * SoftInfoDaten.
 */
#include "app/SoftInfo.h"

#include "base/Kontext.h"

#include <QLocale>

namespace softinfo {

QString programmText()
{
    QString s = produkt::Name + QStringLiteral(" V%1.%2").arg(produkt::Major).arg(produkt::Minor);
    // For example, major 2, minor 5 and revision 0 give " V2.5", while revision 3 gives " V2.5.3".
    if (produkt::Revision != 0)
        s += QStringLiteral(".%1").arg(produkt::Revision);
    return s;
}

QString funktionsText(const Kontext &ctx)
{
    // The two texts are one phrase; keep a blank between them.
    QString a = ctx.Text(997);
    const QString b = ctx.Text(998);
    // The blank is added only when both texts are present and neither side already has one.
    if (!a.isEmpty() && !b.isEmpty() && !a.endsWith(QLatin1Char(' ')) && !b.startsWith(QLatin1Char(' ')))
        a += QLatin1Char(' ');
    return QLatin1Char('\n') + a + b;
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
        // Test builds also show the current year's daylight-saving switch-overs, in the system
        // locale's short format.
        s += QStringLiteral("\n DST:") + l.toString(datum::zuQDateTime(d.sommerzeitBeginn), QLocale::ShortFormat);
        s += QStringLiteral("\n SST:") + l.toString(datum::zuQDateTime(d.sommerzeitEnde), QLocale::ShortFormat);
    }
    // Optional lines are appended only when non-empty, each on its own line.
    for (const QString &zeile : {d.kurvenVersion, d.verbindungsVersion, d.letzteVerbindung})
        if (!zeile.isEmpty())
            s += QLatin1Char('\n') + zeile;
    return s;
}

} // namespace softinfo
