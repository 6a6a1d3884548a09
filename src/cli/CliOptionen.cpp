#include "cli/CliOptionen.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeittexte.h"

namespace {

using optionen::Id;

constexpr int TextBefehle = 470, TextOptionen = 471, TextExitStatus = 474, TextHilfeVersuchen = 475;
// The reasons of wrong usage.
constexpr int TextUnbekannterBefehl = 461, TextUnbekannteOption = 462, TextWertFehlt = 463,
              TextAnschlussWahl = 464, TextEineSuchart = 465, TextUngueltig = 468, TextLetzteBrauchtVerbindung = 469,
              TextKeinBefehl = 478, TextVonNachBis = 479;

} // namespace

int CliOptionen::sprachbasis(const QString &code)
{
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
    // Read for every verb at once: --lang counts wherever it stands.
    const Aufruf a = Aufruf::lesen(argumente, ~0u);
    QString sprache;
    for (const QString &wert : a.alle(Id::Sprache)) {
        ctx.Sprachbasis = sprachbasis(wert);
        sprache = wert.trimmed().toLower();
    }
    ctx.BusSprachOffset = Einstellungen::BusSprachOffsetFuer(ctx.Sprachbasis);
    return sprache;
}

CliOptionen CliOptionen::lesen(const QStringList &argumente, Kontext &ctx)
{
    CliOptionen o;
    // The language first: every reason below is given in it.
    o.sprache = spracheSetzen(argumente, ctx);

    QStringList rest = argumente;
    if (const int stelle = Aufruf::verbStelle(argumente); stelle >= 0)
        o.befehl = rest.takeAt(stelle);
    const optionen::Verbeintrag *v = optionen::verb(o.befehl);
    // Without a verb the program's own options count; after an unknown one
    // any option does, so that the verb is named as the fault.
    const quint32 verb = o.befehl.isEmpty() ? quint32(optionen::Cli) : v ? quint32(v->verb) : ~0u;
    o.aufruf = Aufruf::lesen(rest, verb);
    const Aufruf &a = o.aufruf;

    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    switch (a.fehler) {
    case Aufruf::Fehler::Keiner:
        break;
    case Aufruf::Fehler::Unbekannt:
        fehler(TextUnbekannteOption, a.fehlerOption);
        break;
    case Aufruf::Fehler::WertFehlt:
        fehler(TextWertFehlt, a.fehlerOption);
        break;
    case Aufruf::Fehler::Ungueltig:
        fehler(TextUngueltig, a.fehlerOption + QLatin1Char(' ') + a.fehlerWert);
        break;
    }

    o.hilfe = a.hat(Id::Hilfe);
    o.version = a.hat(Id::Version);
    o.verbindung = a.wert(Id::Verbindung);
    if (a.hat(Id::Port))
        o.port = a.wert(Id::Port).trimmed().toInt();
    if (a.hat(Id::Konverter))
        o.konverter = a.wert(Id::Konverter).trimmed().toInt();
    o.ja = a.hat(Id::Ja);
    o.busSzenario = a.wert(Id::BusSzenario);
    o.busBibliothek = a.wert(Id::BusBibliothek);
    o.von = a.wert(Id::Von);
    o.bis = a.wert(Id::Bis);
    o.ausgabe = a.wert(Id::Ausgabeordner);
    const bool schnell = a.hat(Id::Schnell), voll = a.hat(Id::Voll), letzte = a.hat(Id::Letzte);
    o.suchart = schnell ? Suchart::Schnell : voll ? Suchart::Voll : letzte ? Suchart::Letzte : Suchart::Gespeichert;
    if (o.hilfe || o.version)
        return o;

    if (o.befehl.isEmpty())
        fehler(TextKeinBefehl, QString());
    else if (!v)
        fehler(TextUnbekannterBefehl, o.befehl);
    // Only the file verbs take arguments.
    if (!(verb & (optionen::Info | optionen::Export)) && !a.argumente.isEmpty()) {
        const QString &x = a.argumente.first();
        fehler(x.startsWith(QLatin1Char('-')) ? TextUnbekannteOption : TextUnbekannterBefehl, x);
    }
    if (verb & optionen::AmBus) {
        if (o.verbindung.isEmpty() == (o.port == 0) || (o.port != 0) != (o.konverter >= 0))
            fehler(TextAnschlussWahl, QString());
    }
    if (verb & (optionen::Suchen | optionen::Lesen)) {
        if (int(schnell) + int(voll) + int(letzte) > 1)
            fehler(TextEineSuchart, QString());
        else if (o.suchart == Suchart::Letzte && o.verbindung.isEmpty())
            fehler(TextLetzteBrauchtVerbindung, QString());
    }
    if (verb == optionen::Lesen) {
        Datum von = 0, bis = 0;
        if (o.ausgabe.isEmpty())
            fehler(TextWertFehlt, QStringLiteral("--out"));
        else if (IsoOrtszeitLesen(o.von, von) && IsoOrtszeitLesen(o.bis, bis) && von > bis)
            fehler(TextVonNachBis, QStringLiteral("--from ") + o.von + QStringLiteral(" --to ") + o.bis);
    }
    return o;
}

QString CliOptionen::hilfeText(const Kontext &ctx, const QString &befehl)
{
    const auto text = [&ctx](int n) { return ctx.Text(n); };
    QString t;
    const optionen::Verbeintrag *v = optionen::verb(befehl);
    if (!v) {
        t += QStringLiteral("ostrani-cli <command> [options]\n\n");
        t += ctx.Text(TextBefehle) + QLatin1Char('\n');
        for (const optionen::Verbeintrag &e : optionen::verben())
            t += optionen::hilfeZeile(QLatin1String(e.name), ctx.Text(e.beschreibung));
        t += optionen::hilfeZeile(QStringLiteral("report"), ctx.Text(556));
        t += QLatin1Char('\n') + ctx.Text(TextOptionen) + QLatin1Char('\n');
        t += optionen::hilfeZeilen(optionen::Cli, text);
        t += QLatin1Char('\n') + ctx.Text(TextExitStatus) + QLatin1Char('\n');
        return t;
    }
    t += QStringLiteral("ostrani-cli ") + QLatin1String(v->aufruf) + QStringLiteral("\n\n");
    t += ctx.Text(v->beschreibung) + QLatin1Char('\n');
    if (v->hinweis)
        t += ctx.Text(v->hinweis) + QLatin1Char('\n');
    t += QLatin1Char('\n') + ctx.Text(TextOptionen) + QLatin1Char('\n');
    t += optionen::hilfeZeilen(v->verb, text);
    t += QLatin1Char('\n') + ctx.Text(TextExitStatus) + QLatin1Char('\n');
    return t;
}

int CliOptionen::falscherAufruf(const Kontext &ctx, QTextStream &fehler, const QString &grund)
{
    fehler << QStringLiteral("ostrani-cli: ") << grund << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
    return 2;
}
