#include "cli/DateiBefehle.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeitzone.h"
#include "bus/BusAuswahl.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/CliOptionen.h"
#include "files/DateiExport.h"
#include "files/DateiTexte.h"
#include "files/DatenDatei.h"
#include "files/ExportFormat.h"
#include "files/LoggerDatei.h"
#include "functions/FunktionsTabelle.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "platform/SystemLocale.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace dateibefehle {

namespace {

// Texts of the verbs.
constexpr int TextInfo = 529, TextExport = 530, TextAusgabe = 531, TextTrenner = 532, TextDezimal = 533,
              TextZeilenende = 534, TextDatum = 535, TextKeineDatei = 536, TextOrdnerNoetig = 537,
              TextAusgabeIstEingabe = 660, TextGleicheAusgabe = 661;
// Texts shared with the other verbs.
constexpr int TextUnbekannteOption = 462, TextWertFehlt = 463, TextUngueltig = 468, TextOptionen = 471,
              TextExitStatus = 474, TextHilfeVersuchen = 475, TextSzenario = 457,
              TextBibliothek = 458, TextSprache = 459, TextHilfe = 460;

struct Optionen
{
    QStringList dateien;
    QString ausgabe;
    QString busSzenario, busBibliothek;
    bool hilfe = false;
    int trenner = -1, dezimal = -1, zeilenende = -1, datum = -1;   // -1: the stored setting
    QString fehler;
};

int wahl(const QString &wert, std::initializer_list<const char *> namen)
{
    int i = 0;
    for (const char *n : namen) {
        if (wert.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return i;
        ++i;
    }
    return -1;
}

// Where the export of `pfad` goes.
QString ausgabePfad(const Optionen &o, const QString &pfad)
{
    const QFileInfo quelle(pfad);
    const QString name = quelle.completeBaseName() + QStringLiteral(".csv");
    if (o.ausgabe.isEmpty())
        return QDir::cleanPath(quelle.path() + QLatin1Char('/') + name);
    if (QFileInfo(o.ausgabe).isDir())
        return QDir(o.ausgabe).filePath(name);
    return o.ausgabe;
}

// A path as the file system resolves it, links followed: the canonical path
// of a file that exists, else its folder's canonical path and its name.
QString aufgeloest(const QString &pfad)
{
    const QFileInfo info(pfad);
    QString p = info.canonicalFilePath();
    if (p.isEmpty()) {
        const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
        p = ordner.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : ordner + QLatin1Char('/') + info.fileName();
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    p = p.toCaseFolded();   // names that differ in case only are one file there
#endif
    return p;
}

// The export never writes over one of its inputs, and never two inputs into
// one file: either is refused before anything is written.
QString ausgabenPruefen(const Optionen &o, const Kontext &ctx)
{
    QSet<QString> quellen;
    for (const QString &d : o.dateien)
        quellen.insert(aufgeloest(d));
    QHash<QString, QString> ziele;   // resolved output -> the input that goes there
    for (const QString &d : o.dateien) {
        const QString ziel = ausgabePfad(o, d);
        const QString z = aufgeloest(ziel);
        if (quellen.contains(z))
            return ctx.Text(TextAusgabeIstEingabe) + ziel;
        if (const auto it = ziele.constFind(z); it != ziele.constEnd())
            return ctx.Text(TextGleicheAusgabe).arg(ziel, *it, d);
        ziele.insert(z, d);
    }
    return QString();
}

Optionen lesen(const QString &verb, const QStringList &argumente, const Kontext &ctx)
{
    Optionen o;
    const bool export_ = verb == QLatin1String("export");
    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            o.dateien << a;
            continue;
        }
        QString name = a, wert;
        bool mitWert = false;
        if (const qsizetype gleich = a.indexOf(QLatin1Char('=')); gleich > 0 && a.startsWith(QLatin1String("--"))) {
            name = a.left(gleich);
            wert = a.mid(gleich + 1);
            mitWert = true;
        }
        auto holeWert = [&]() -> bool {
            if (!mitWert) {
                if (i + 1 >= argumente.size()) {
                    fehler(TextWertFehlt, name);
                    return false;
                }
                wert = argumente.at(++i);
            }
            return true;
        };
        auto auswahl = [&](int &ziel, std::initializer_list<const char *> namen) {
            if (!holeWert())
                return;
            ziel = wahl(wert, namen);
            if (ziel < 0)
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
        };
        if (name == QLatin1String("--help") || name == QLatin1String("-h"))
            o.hilfe = true;
        else if (name == QLatin1String("--bus-scenario")) {
            if (holeWert())
                o.busSzenario = wert;
        } else if (name == QLatin1String("--bus-library")) {
            if (holeWert())
                o.busBibliothek = wert;
        } else if (name == QLatin1String("--lang")) {
            if (holeWert() && !CliOptionen::sprachbasis(wert))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
        } else if (export_ && (name == QLatin1String("-o") || name == QLatin1String("--output"))) {
            if (holeWert())
                o.ausgabe = wert;
        } else if (export_ && name == QLatin1String("--divider")) {
            auswahl(o.trenner, {"comma", "tab", "semicolon", "space"});
        } else if (export_ && name == QLatin1String("--decimal")) {
            auswahl(o.dezimal, {"comma", "point"});
        } else if (export_ && name == QLatin1String("--eol")) {
            auswahl(o.zeilenende, {"none", "cr", "lf", "crlf"});
        } else if (export_ && name == QLatin1String("--date")) {
            auswahl(o.datum, {"text", "iso", "number"});
        } else {
            fehler(TextUnbekannteOption, name);
        }
    }
    if (!o.hilfe && o.fehler.isEmpty() && o.dateien.isEmpty())
        fehler(TextKeineDatei, QString());
    if (!o.hilfe && o.fehler.isEmpty() && o.dateien.size() > 1 && !o.ausgabe.isEmpty()
        && !QFileInfo(o.ausgabe).isDir())
        fehler(TextOrdnerNoetig, QString());
    if (export_ && !o.hilfe && o.fehler.isEmpty())
        o.fehler = ausgabenPruefen(o, ctx);
    return o;
}

// One file read with the program's readers.
struct Gelesen
{
    datendatei::Art art = datendatei::Art::Unbekannt;
    DateiBereitstellung inhalt;
    DateiFehler fehler;
};

// `nurKopf`: without the values (what info reports), in bounded memory.
Gelesen dateiLesen(Kontext &ctx, const QString &pfad, bool nurKopf)
{
    Gelesen g;
    g.art = datendatei::erkennen(pfad, &g.fehler);
    if (!g.fehler.ok())
        return g;
    const ansi::CodePage cp = DateiCodePage(ctx);
    if (datendatei::istAltDateiName(pfad)) {
        g.art = datendatei::Art::Alt;
        // at most 48000 values: read whole
        g.fehler = datendatei::AltLesen(pfad, g.inhalt, cp, [&ctx](const QString &t) { return EinheitSuchen(ctx, t); });
    } else if (g.art == datendatei::Art::Logger || g.art == datendatei::Art::Funktion) {
        const auto fenster = g.art == datendatei::Art::Funktion ? DateiBeschreibung::Art::Funktion
                                                                : DateiBeschreibung::Art::Logger;
        g.fehler = nurKopf ? datendatei::KopfLesen(pfad, g.inhalt, fenster, cp)
                           : datendatei::Lesen(pfad, g.inhalt, fenster, cp);
    } else {
        g.fehler = DateiFehler::UnbekanntesFormat;
    }
    return g;
}

QString isoZeit(Kontext &ctx, Datum t)
{
    const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(t) : t;
    return datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QJsonObject info(Kontext &ctx, const QString &pfad, Gelesen &g)
{
    const DateiBeschreibung &b = g.inhalt.beschreibung;
    const DateiKopf &kopf = g.inhalt.kopf;
    const bool funktion = g.art == datendatei::Art::Funktion;
    BusVerbindung *v = ctx.verbindung;
    QJsonObject o;
    o.insert(QStringLiteral("file"), pfad);
    o.insert(QStringLiteral("kind"), funktion ? QStringLiteral("function")
                                     : g.art == datendatei::Art::Alt ? QStringLiteral("lxf")
                                                                     : QStringLiteral("logger"));
    o.insert(QStringLiteral("version"), b.Version);
    if (!funktion) {
        o.insert(QStringLiteral("id"), kennung::text(b.ID));
        o.insert(QStringLiteral("type"), v ? v->TypText(qint32(b.ID)).trimmed() : QString());
        o.insert(QStringLiteral("program_version"), b.ProgVersion / 10);
    }
    QJsonArray serien;
    for (int i = 0; i < b.serien(); ++i) {
        const LoggerKanal &k = b.kanal[i];
        QJsonObject s;
        if (funktion) {
            s.insert(QStringLiteral("unit"), k.EinheitText.trimmed());
            s.insert(QStringLiteral("kind"), k.MessartText.trimmed());
        } else {
            s.insert(QStringLiteral("id"), k.IDText);
            s.insert(QStringLiteral("unit"), v ? v->TextEinheit(k.Einheit) : QString());
            s.insert(QStringLiteral("kind"), k.Messart == -38 ? QStringLiteral("---")
                                                               : (v ? v->TextMessart(k.Messart) : QString()));
            if (b.LoggerBezeichner)
                s.insert(QStringLiteral("label"), k.Bezeichner);
        }
        s.insert(QStringLiteral("decimals"), k.DP);
        serien.append(s);
    }
    o.insert(QStringLiteral("series"), serien);
    o.insert(QStringLiteral("records"), kopf.Datensaetze);
    o.insert(QStringLiteral("cycle"), kopf.Zyklus);
    if (kopf.Datensaetze > 0) {
        o.insert(QStringLiteral("first"), isoZeit(ctx, kopf.Start));
        o.insert(QStringLiteral("last"), isoZeit(ctx, kopf.Stopp));
    }
    o.insert(QStringLiteral("comment"), b.Kommentar);
    o.insert(QStringLiteral("name"), b.Name);
    return o;
}

DateiFehler exportieren(Kontext &ctx, const Optionen &o, const QString &pfad, Gelesen &g, const QString &ziel,
                        qint32 &datensaetze)
{
    Einstellungen &e = *ctx.einstellungen;
    e.ReadExportSettings();
    if (o.trenner >= 0)
        e.ColumnDivider = o.trenner;
    if (o.dezimal >= 0)
        e.DecimalPoint = o.dezimal + 1;
    if (o.zeilenende >= 0)
        e.EndOfLine = o.zeilenende;
    if (o.datum >= 0) {
        e.DateFormat = o.datum == 0 ? -1 : 0;
        e.DateFormatUnix = o.datum == 1 ? -1 : 0;
    }
    e.ExportDecimalCharSetzen();
    const ExportFormat format = ExportFormat::aus(e);
    datensaetze = g.inhalt.daten.P_Daten_Datensaetze();

    if (g.art == datendatei::Art::Funktion) {
        const DateiBeschreibung &b = g.inhalt.beschreibung;
        ExportQuelle q;
        q.funktion = true;
        q.caption = pfad;
        q.kommentar = b.Kommentar;
        for (const LoggerKanal &k : b.kanal) {
            q.spaltenKoepfe << k.MessartText;
            q.einheiten << k.EinheitText;
        }
        q.daten = &g.inhalt.daten;
        // As the function window's table shows a failure marker.
        q.fehlerText = [&ctx](double x) { return FunktionsMarkerText(ctx, x); };
        return ExportSchreiben(ctx, ziel, q, format);
    }
    // Logger data: through a logger record, as a file window holds them.
    LoggerModell m;
    m.Filename = pfad;
    LoggerDatei(ctx, m).Uebernehmen(g.inhalt);
    return ExportSchreiben(ctx, ziel, LoggerExportQuelle(ctx, m, pfad), format);
}

} // namespace

bool istDateiBefehl(const QString &verb)
{
    return verb == QLatin1String("info") || verb == QLatin1String("export");
}

QString befehlsZeilen(const Kontext &ctx)
{
    auto zeile = [](const char *option, const QString &text) {
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    return zeile("info", ctx.Text(TextInfo)) + zeile("export", ctx.Text(TextExport));
}

QString hilfeText(const Kontext &ctx, const QString &verb)
{
    auto zeile = [](const char *option, const QString &text) {
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    QString t;
    if (verb == QLatin1String("export")) {
        t += QStringLiteral("ostrani-cli export FILE... [-o OUT] [options]\n\n");
        t += ctx.Text(TextExport) + QStringLiteral("\n\n") + ctx.Text(TextOptionen) + QLatin1Char('\n');
        t += zeile("-o, --output OUT", ctx.Text(TextAusgabe));
        t += zeile("--divider D", ctx.Text(TextTrenner));
        t += zeile("--decimal P", ctx.Text(TextDezimal));
        t += zeile("--eol E", ctx.Text(TextZeilenende));
        t += zeile("--date F", ctx.Text(TextDatum));
    } else {
        t += QStringLiteral("ostrani-cli info FILE... [options]\n\n");
        t += ctx.Text(TextInfo) + QStringLiteral("\n\n") + ctx.Text(TextOptionen) + QLatin1Char('\n');
    }
    t += zeile("--bus-scenario FILE", ctx.Text(TextSzenario));
    t += zeile("--bus-library PATH", ctx.Text(TextBibliothek));
    t += zeile("--lang de|en|cs|fr", ctx.Text(TextSprache));
    t += zeile("--help", ctx.Text(TextHilfe));
    t += QLatin1Char('\n') + ctx.Text(TextExitStatus) + QLatin1Char('\n');
    return t;
}

int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler)
{
    // The verb is the first argument that is neither an option nor an option's value.
    const int stelle = CliOptionen::verbStelle(argumente, {"--lang", "--bus-scenario", "--bus-library"});
    if (stelle < 0 || !istDateiBefehl(argumente.at(stelle)))
        return -1;
    QStringList rest = argumente;
    const QString verb = rest.takeAt(stelle);
    // The language first, so that every message comes in it.
    CliOptionen::spracheSetzen(rest, ctx);
    return ausfuehren(verb, rest, ctx, aus, fehler);
}

int ausfuehren(const QString &verb, const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler)
{
    const Optionen o = lesen(verb, argumente, ctx);
    if (o.hilfe) {
        aus << hilfeText(ctx, verb) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
        return 2;
    }

    StilleMeldungen still;
    Meldungen *vorher = ctx.meldungen;
    if (!ctx.meldungen)
        ctx.meldungen = &still;
    Einstellungen einstellungen(ctx);
    const LocaleWerte locale = LeseSystemLocale();
    einstellungen.LocaleDateOrder = locale.iDate;
    einstellungen.LocaleDateSeparator = locale.sDate;
    einstellungen.LocaleTimeSeparator = locale.sTime;
    einstellungen.LocaleDecimal = locale.sDecimal;
    ctx.einstellungen = &einstellungen;
    Zeitzone zeitzone(ctx.uhr);
    zeitzone.ZeitzoneLesen();
    ctx.zeitzone = &zeitzone;
    // The bus library gives the texts of units, kinds, types and error values.
    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario,
                                            BusAuswahl::Ersatz::NichtFuerOption);
    if (!auswahl.fehler().isEmpty()) {
        fehler << QString(auswahl.fehler()).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() << Qt::endl;
        // A scenario the option names and that cannot be used stops the command.
        if (!auswahl.bibliothek() && !o.busSzenario.isEmpty()) {
            ctx.zeitzone = nullptr;
            ctx.einstellungen = nullptr;
            ctx.meldungen = vorher;
            return 1;
        }
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;

    int status = 0;
    for (const QString &pfad : o.dateien) {
        Gelesen g = dateiLesen(ctx, pfad, verb == QLatin1String("info"));
        if (!g.fehler.ok()) {
            fehler << pfad << QStringLiteral(": ") << FehlerText(ctx, g.fehler) << Qt::endl;
            status = 1;
            continue;
        }
        if (verb == QLatin1String("info")) {
            aus << QJsonDocument(info(ctx, pfad, g)).toJson(QJsonDocument::Compact) << Qt::endl;
            continue;
        }
        const QString ziel = ausgabePfad(o, pfad);
        qint32 datensaetze = 0;
        const DateiFehler f = exportieren(ctx, o, pfad, g, ziel, datensaetze);
        if (!f.ok()) {
            fehler << ziel << QStringLiteral(": ") << FehlerText(ctx, f) << Qt::endl;
            status = 1;
            continue;
        }
        QJsonObject zeile;
        zeile.insert(QStringLiteral("file"), ziel);
        zeile.insert(QStringLiteral("source"), pfad);
        zeile.insert(QStringLiteral("records"), datensaetze);
        aus << QJsonDocument(zeile).toJson(QJsonDocument::Compact) << Qt::endl;
    }
    ctx.verbindung = nullptr;
    ctx.zeitzone = nullptr;
    ctx.einstellungen = nullptr;
    ctx.bus = nullptr;
    ctx.meldungen = vorher;
    return status;
}

} // namespace dateibefehle
