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

namespace {
// An argument that looks like an option: a data file path never starts with
// "-" followed by a letter ("-" alone and "-12.lx1" stay arguments).
bool istOption(const QString &a)
{
    return a.size() >= 2 && a.at(0) == QLatin1Char('-') && (a.at(1).isLetter() || a.at(1) == QLatin1Char('-'))
           && !a.endsWith(QLatin1String(".lx1"), Qt::CaseInsensitive);
}
} // namespace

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
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.hilfe = true;
        else if (a == QLatin1String("--version"))
            o.version = true;
        else if (istOption(a)) {
            if (o.unbekannt.isEmpty())
                o.unbekannt = a;
        } else
            o.rest << a;
    }
    return o;
}

Antwort beantworten(const Optionen &o, const std::function<QString(int)> &text, const QString &version)
{
    Antwort a;
    QString nutzung;
    for (int n = 580; n <= 584; ++n)
        nutzung += text(n) + QLatin1Char('\n');
    if (!o.unbekannt.isEmpty() || !o.fehler.isEmpty()) {
        a.status = 2;
        a.fehler = (o.unbekannt.isEmpty() ? text(586).arg(o.fehler) : text(585).arg(o.unbekannt))
                   + QLatin1Char('\n') + nutzung;
    } else if (o.hilfe) {
        a.status = 0;
        a.ausgabe = nutzung;
    } else if (o.version) {
        a.status = 0;
        a.ausgabe = QStringLiteral("Ostrani ") + version + QLatin1Char('\n');
    }
    return a;
}

} // namespace befehlszeile
