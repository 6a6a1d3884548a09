/*
 * Reads the program's command line in layers: the raw line is split at TABs into arguments, Aufruf
 * takes the program's own options out into Optionen, and beantworten turns those options into the
 * text and exit status given before the program starts. datenDateien picks the file arguments from
 * the rest.
 */
#include "app/Befehlszeile.h"

#include "start/Aufruf.h"

namespace befehlszeile {

namespace {
constexpr int TextAufruf = 580, TextOptionen = 471, TextUnbekannt = 585, TextWertFehlt = 586;
} // namespace

QStringList BefehlsZeileAbrufen(const QString &zeile, int maxArgs)
{
    QStringList ergebnis;
    if (maxArgs <= 0)
        return ergebnis;
    for (const QString &teil : zeile.split(QLatin1Char('\t'))) {
        // Consecutive TABs give empty parts, which are dropped without counting toward maxArgs:
        // "a", TAB, TAB, "b" gives two arguments.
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
    // Data and function files (.lx1), the older data files (.lxf) and view
    // files (.osv): what the desktop hands over on a double click.
    auto datei = [](const QString &a) {
        return a.endsWith(QStringLiteral(".lx1"), Qt::CaseInsensitive)
               || a.endsWith(QStringLiteral(".lxf"), Qt::CaseInsensitive)
               || istAnsicht(a);
    };
    QStringList dateien;
    // Only the first two arguments are looked at. A quoted one needs more than six characters, so
    // the path inside has at least five, as in a.lx1. A bare one needs more than four characters
    // and no quote mark, so an extension alone is refused.
    for (int i = 0; i < argumente.size() && i < 2; ++i) {
        const QString &a = argumente.at(i);
        if (a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"')) && a.size() > 6
            && datei(a.mid(1, a.size() - 2)))
            dateien << a.mid(1, a.size() - 2);
        else if (datei(a) && !a.contains(QLatin1Char('"')) && a.size() > 4)
            dateien << a;
    }
    return dateien;
}

bool istAnsicht(const QString &pfad)
{
    return pfad.endsWith(QStringLiteral(".osv"), Qt::CaseInsensitive);
}

Optionen optionenLesen(const QStringList &argv)
{
    using optionen::Id;
    const Aufruf a = Aufruf::lesen(argv, optionen::Programm);
    Optionen o;
    o.busBibliothek = a.wert(Id::BusBibliothek);
    o.busSzenario = a.wert(Id::BusSzenario);
    o.hilfe = a.hat(Id::Hilfe);
    o.version = a.hat(Id::Version);
    o.rest = a.argumente;
    // Only one failure is kept, and a switch given a value is reported as unknown, written as
    // option=value.
    if (a.fehler == Aufruf::Fehler::WertFehlt)
        o.fehler = a.fehlerOption;
    else if (a.fehler == Aufruf::Fehler::Unbekannt)
        o.unbekannt = a.fehlerOption;
    else if (a.fehler == Aufruf::Fehler::Ungueltig)
        o.unbekannt = a.fehlerOption + QLatin1Char('=') + a.fehlerWert;   // a switch given a value
    return o;
}

Antwort beantworten(const Optionen &o, const std::function<QString(int)> &text, const QString &version)
{
    Antwort a;
    const QString nutzung = text(TextAufruf) + QStringLiteral("\n\n") + text(TextOptionen) + QLatin1Char('\n')
                            + optionen::hilfeZeilen(optionen::Programm, text);
    // A wrong option wins over --help and --version, and when both error fields are set the
    // unknown option is named. Help comes before version; with none of them the status stays -1
    // and the program starts.
    if (!o.unbekannt.isEmpty() || !o.fehler.isEmpty()) {
        a.status = 2;
        a.fehler = (o.unbekannt.isEmpty() ? text(TextWertFehlt).arg(o.fehler) : text(TextUnbekannt).arg(o.unbekannt))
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
