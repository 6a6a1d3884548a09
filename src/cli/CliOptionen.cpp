/*
 * Parses the command line of the bus verbs into a CliOptionen and builds their help texts. lesen
 * first sets the language from any --lang, then reads every argument, keeping only the first error
 * in o.fehler. Finally it checks the combination of options against the verb. sprachbasis maps a
 * language code to the context's text base, spracheSetzen applies it, and verbStelle finds the
 * verb's position for callers that dispatch on it.
 */
#include "cli/CliOptionen.h"

#include "base/Einstellungen.h"

#include "base/Kontext.h"
#include "cli/AufzeichnungsBefehle.h"
#include "cli/AutoreadBefehl.h"
#include "cli/DateiBefehle.h"

namespace {

// The converter kinds a connection can have.
bool konverterBekannt(int k)
{
    // Only these five values count as known; 0 to 9 passes the range check, but 5, for example, is
    // still refused by lesen.
    return k == 0 || k == 1 || k == 6 || k == 7 || k == 9;
}

} // namespace

int CliOptionen::sprachbasis(const QString &code)
{
    // Codes are trimmed and lower-cased, so " DE" gives 1000; an unknown code gives 0, which
    // callers treat as false.
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("de"))
        return 1000;
    if (c == QLatin1String("en"))
        return 2000;
    if (c == QLatin1String("cs"))
        return 3000;
    if (c == QLatin1String("fr"))
        return 5000;
    return 0;
}

QString CliOptionen::spracheSetzen(const QStringList &argumente, Kontext &ctx)
{
    QString sprache;
    // Every --lang is read and the last valid one wins; an invalid one leaves the base as it was.
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        QString wert;
        if (a.startsWith(QLatin1String("--lang=")))
            wert = a.mid(7);
        else if (a == QLatin1String("--lang") && i + 1 < argumente.size())
            wert = argumente.at(i + 1);
        else
            continue;
        if (const int basis = sprachbasis(wert)) {
            ctx.Sprachbasis = basis;
            sprache = wert.toLower();
        }
    }
    // The bus text offset is set even without --lang, from whatever base the context already had.
    ctx.BusSprachOffset = Einstellungen::BusSprachOffsetFuer(ctx.Sprachbasis);
    return sprache;
}

int CliOptionen::verbStelle(const QStringList &argumente, const QStringList &mitWert)
{
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        // An option listed in mitWert skips its value, so in "--port 3 read" the verb is found at
        // index 2; -1 when there is no verb.
        if (mitWert.contains(a))
            ++i;
        else if (!a.startsWith(QLatin1Char('-')))
            return i;
    }
    return -1;
}

CliOptionen CliOptionen::lesen(const QStringList &argumente, Kontext &ctx)
{
    CliOptionen o;
    // The language first: every reason below is given in it.
    o.sprache = spracheSetzen(argumente, ctx);

    // Only the first error is kept, so the reason given is the earliest problem.
    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    bool schnell = false, voll = false, letzte = false;
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            // The first word without a dash is the verb. A later such word gets text 461, and any
            // single-dash option other than -h gets text 462.
            if (o.befehl.isEmpty() && !a.startsWith(QLatin1Char('-')))
                o.befehl = a;
            else if (a == QLatin1String("-h"))
                o.hilfe = true;
            else
                fehler(a.startsWith(QLatin1Char('-')) ? 462 : 461, a);
            continue;
        }
        QString name = a;
        QString wert;
        bool mitWert = false;
        // The name is split at the first '=', so "--from=a=b" gives the name --from and the value
        // a=b.
        if (const qsizetype gleich = a.indexOf(QLatin1Char('=')); gleich > 0) {
            name = a.left(gleich);
            wert = a.mid(gleich + 1);
            mitWert = true;
        }
        // A value given with '=' is used as is. Otherwise the next argument is taken and skipped
        // by the loop, and a missing one is reported under the option's name.
        auto holeWert = [&]() -> bool {
            if (mitWert)
                return true;
            if (i + 1 < argumente.size()) {
                wert = argumente.at(++i);
                return true;
            }
            fehler(463, name);
            return false;
        };
        // Numbers must parse and lie in [min, max], else ziel is untouched: --port 0 or --port 300
        // is refused, --port 3 sets 3.
        auto zahl = [&](int &ziel, int min, int max) {
            if (!holeWert())
                return;
            bool ok = false;
            const int z = wert.trimmed().toInt(&ok);
            if (!ok || z < min || z > max)
                fehler(468, name + QLatin1Char(' ') + wert);
            else
                ziel = z;
        };
        if (name == QLatin1String("--help")) {
            o.hilfe = true;
        } else if (name == QLatin1String("--version")) {
            o.version = true;
        } else if (name == QLatin1String("--connection")) {
            if (holeWert())
                o.verbindung = wert;
        } else if (name == QLatin1String("--port")) {
            zahl(o.port, 1, 256);
        } else if (name == QLatin1String("--converter")) {
            zahl(o.konverter, 0, 9);
            // The check runs on whatever o.konverter holds after zahl; a value in range that is
            // not a converter kind, e.g. 5, is refused and reset to -1.
            if (o.konverter >= 0 && !konverterBekannt(o.konverter)) {
                fehler(468, name + QLatin1Char(' ') + wert);
                o.konverter = -1;
            }
        } else if (name == QLatin1String("--fast")) {
            schnell = true;
        } else if (name == QLatin1String("--full")) {
            voll = true;
        } else if (name == QLatin1String("--recent")) {
            letzte = true;
        } else if (name == QLatin1String("--yes")) {
            o.ja = true;
        } else if (name == QLatin1String("--bus-scenario")) {
            if (holeWert())
                o.busSzenario = wert;
        } else if (name == QLatin1String("--bus-library")) {
            if (holeWert())
                o.busBibliothek = wert;
        } else if (name == QLatin1String("--from")) {
            if (holeWert())
                o.von = wert;
        } else if (name == QLatin1String("--to")) {
            if (holeWert())
                o.bis = wert;
        } else if (name == QLatin1String("--out")) {
            if (holeWert())
                o.ausgabe = wert;
        } else if (name == QLatin1String("--lang")) {
            // The language was already applied by spracheSetzen; here an unknown code only becomes
            // an error.
            if (holeWert() && !sprachbasis(wert))
                fehler(468, name + QLatin1Char(' ') + wert);
        } else {
            fehler(462, name);
        }
    }
    // --fast, --full and --recent exclude each other. With several, the error is kept, and the
    // first of them in that order still sets suchart.
    if (int(schnell) + int(voll) + int(letzte) > 1)
        fehler(465, QString());
    o.suchart = schnell ? Suchart::Schnell : voll ? Suchart::Voll : letzte ? Suchart::Letzte : Suchart::Gespeichert;
    // Help and version need no verb or connection, so the checks below are skipped.
    if (o.hilfe || o.version)
        return o;
    if (o.befehl.isEmpty()) {
        fehler(478, QString());
    } else if (o.befehl != QLatin1String("search") && o.befehl != QLatin1String("read")) {
        fehler(461, o.befehl);
    } else if (o.verbindung.isEmpty() == (o.port == 0) || (o.port != 0) != (o.konverter >= 0)) {
        fehler(464, QString());
    } else if (o.suchart == Suchart::Letzte && o.verbindung.isEmpty()) {
        fehler(469, QString());
    } else if (o.befehl == QLatin1String("read") && o.ausgabe.isEmpty()) {
        fehler(463, QStringLiteral("--out"));
    } else if (o.befehl != QLatin1String("read") && !(o.von + o.bis + o.ausgabe).isEmpty()) {
        fehler(462, !o.von.isEmpty() ? QStringLiteral("--from") : !o.bis.isEmpty() ? QStringLiteral("--to")
                                                                               : QStringLiteral("--out"));
    }
    return o;
}

QString CliOptionen::hilfeText(const Kontext &ctx, const QString &befehl)
{
    // Each option is padded left-aligned to 24 characters before its text, e.g. "--fast" gets 18
    // spaces of padding before the separating space.
    auto zeile = [](const char *option, const QString &text) {
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    QString t;
    if (befehl == QLatin1String("read")) {
        t += QStringLiteral("ostrani-cli read (--connection NAME | --port N --converter K) --out DIR [options]\n\n");
        t += ctx.Text(552) + QStringLiteral("\n\n");
        t += ctx.Text(471) + QLatin1Char('\n');
        t += zeile("--connection NAME", ctx.Text(451));
        t += zeile("--port N", ctx.Text(452));
        t += zeile("--converter K", ctx.Text(453));
        t += zeile("--out DIR", ctx.Text(553));
        t += zeile("--from TIME", ctx.Text(554));
        t += zeile("--to TIME", ctx.Text(555));
        t += zeile("--fast", ctx.Text(382));
        t += zeile("--full", ctx.Text(383));
        t += zeile("--recent", ctx.Text(455));
        t += zeile("--yes", ctx.Text(456));
        t += zeile("--bus-scenario FILE", ctx.Text(457));
        t += zeile("--bus-library PATH", ctx.Text(458));
        t += zeile("--lang de|en|cs|fr", ctx.Text(459));
        t += zeile("--help", ctx.Text(460));
        t += QLatin1Char('\n') + ctx.Text(474) + QLatin1Char('\n');
        return t;
    }
    // Any verb other than read and search, or no verb at all, gets the general overview of all
    // verbs.
    if (befehl != QLatin1String("search")) {
        t += QStringLiteral("ostrani-cli <command> [options]\n\n");
        t += ctx.Text(470) + QLatin1Char('\n');
        t += zeile("search", ctx.Text(450));
        t += zeile("read", ctx.Text(552));
        t += dateibefehle::befehlsZeilen(ctx);
        t += zeile("report", ctx.Text(556));
        t += aufzeichnungsbefehle::befehlsZeilen(ctx);
        t += autoreadbefehl::befehlsZeilen(ctx);
        t += QLatin1Char('\n') + ctx.Text(471) + QLatin1Char('\n');
        t += zeile("--help", ctx.Text(460));
        t += zeile("--version", ctx.Text(472));
        t += zeile("--lang de|en|cs|fr", ctx.Text(459));
        return t;
    }
    t += QStringLiteral("ostrani-cli search (--connection NAME | --port N --converter K) [options]\n\n");
    t += ctx.Text(450) + QLatin1Char('\n') + ctx.Text(473) + QStringLiteral("\n\n");
    t += ctx.Text(471) + QLatin1Char('\n');
    t += zeile("--connection NAME", ctx.Text(451));
    t += zeile("--port N", ctx.Text(452));
    t += zeile("--converter K", ctx.Text(453));
    t += zeile("--fast", ctx.Text(382));
    t += zeile("--full", ctx.Text(383));
    t += zeile("--recent", ctx.Text(455));
    t += zeile("--yes", ctx.Text(456));
    t += zeile("--bus-scenario FILE", ctx.Text(457));
    t += zeile("--bus-library PATH", ctx.Text(458));
    t += zeile("--lang de|en|cs|fr", ctx.Text(459));
    t += zeile("--help", ctx.Text(460));
    t += QLatin1Char('\n') + ctx.Text(474) + QLatin1Char('\n');
    return t;
}
