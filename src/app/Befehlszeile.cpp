#include "app/Befehlszeile.h"

namespace befehlszeile {

QStringList BefehlsZeileAbrufen(const QString &zeile, int maxArgs)
{
    QStringList ergebnis;
    if (maxArgs <= 0)
        return ergebnis;
    for (const QString &teil : zeile.split(QLatin1Char('\t'))) {
        if (teil.isEmpty())
            continue;
        if (ergebnis.size() >= maxArgs)
            break;
        ergebnis << teil;
    }
    return ergebnis;
}

QStringList datenDateien(const QStringList &argumente)
{
    QStringList dateien;
    for (int i = 0; i < argumente.size() && i < 2; ++i) {
        const QString &a = argumente.at(i);
        if (a.endsWith(QStringLiteral(".lx1\""), Qt::CaseInsensitive) && a.startsWith(QLatin1Char('"'))
            && a.size() > 6)
            dateien << a.mid(1, a.size() - 2);
        else if (a.endsWith(QStringLiteral(".lx1"), Qt::CaseInsensitive) && !a.contains(QLatin1Char('"'))
                 && a.size() > 4)
            dateien << a;
    }
    return dateien;
}

Optionen optionenLesen(const QStringList &argv)
{
    Optionen o;
    for (int i = 0; i < argv.size(); ++i) {
        const QString &a = argv.at(i);
        auto wert = [&](QString &ziel) {
            const int gleich = int(a.indexOf(QLatin1Char('=')));
            if (gleich > 0) {
                ziel = a.mid(gleich + 1);
            } else if (i + 1 < argv.size()) {
                ziel = argv.at(++i);
            } else {
                o.fehler = a;
            }
        };
        if (a == QLatin1String("--bus-library") || a.startsWith(QLatin1String("--bus-library=")))
            wert(o.busBibliothek);
        else if (a == QLatin1String("--bus-scenario") || a.startsWith(QLatin1String("--bus-scenario=")))
            wert(o.busSzenario);
        else
            o.rest << a;
    }
    return o;
}

} // namespace befehlszeile
