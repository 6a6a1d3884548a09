/*
 * Runs info and export. The command line becomes Optionen, which are checked (no file, several
 * files into one non-folder, outputs that hit an input or each other) before the context is
 * touched. ausfuehren then points the context at local settings, time zone, bus library and bus
 * connection. Each file is read with dateiLesen and either described as one JSON line by info or
 * written by exportieren. info and exportieren depend on those context fields being set, and
 * ausfuehren clears them again before it returns.
 */
#include "cli/DateiBefehle.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeitzone.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/CliOptionen.h"
#include "cli/StatistikJson.h"
#include "files/DateiExport.h"
#include "files/DateiTexte.h"
#include "files/DatenDatei.h"
#include "files/ExportArt.h"
#include "files/ExportFormat.h"
#include "files/LoggerDatei.h"
#include "functions/FunktionsTabelle.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "platform/SystemLocale.h"
#include "start/BusAuswahl.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace dateibefehle {

namespace {

// Texts of the verbs.
constexpr int TextKeineDatei = 536, TextOrdnerNoetig = 537, TextAusgabeIstEingabe = 660, TextGleicheAusgabe = 661;

// What the file verbs read of the command line.
struct Optionen
{
    QStringList dateien;
    QString ausgabe;
    QString busSzenario, busBibliothek;
    int trenner = -1, dezimal = -1, zeilenende = -1, datum = -1;   // -1: the stored setting
    int format = 0;           // ExportArt: delimited text, workbook, CSV for programs
    bool statistik = false;   // info: the statistics of each series
    // Non-empty means wrong usage: ausfuehren reports it through falscherAufruf and touches no
    // file.
    QString fehler;
};

// Where the export of `pfad` goes.
QString ausgabePfad(const Optionen &o, const QString &pfad)
{
    // The name keeps everything up to the last dot: "run.1.dat" gives "run.1" plus the export
    // extension. Without --out the file goes beside its source. With --out naming a folder it goes
    // into that folder. Any other --out is the file itself, which lesen allows only for a single
    // input.
    const QFileInfo quelle(pfad);
    const QString name = quelle.completeBaseName() + QLatin1Char('.') + ExportEndung(ExportArtAus(o.format));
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
    // canonicalFilePath is empty for a file not yet there, so an output is resolved through its
    // folder; that way a link to an input and the input compare equal.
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
    // The first input keeps a target. Two inputs "a.dat" and "a.lxf" in one folder both map to
    // "a.<ext>", so the second is refused, and the text names the target and both inputs.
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

// Later checks only run when earlier ones pass: no file, then several files with a non-folder
// --out, then, for export only, the output collisions. info never checks outputs.
Optionen lesen(const CliOptionen &c, const Kontext &ctx)
{
    using optionen::Id;
    Optionen o;
    o.dateien = c.aufruf.argumente;
    o.ausgabe = c.aufruf.wert(Id::Ausgabe);
    o.busSzenario = c.busSzenario;
    o.busBibliothek = c.busBibliothek;
    const auto auswahl = [&c](Id id) {
        const optionen::Option *option = optionen::option(id, optionen::Export);
        // An absent option gives -1, which later means the stored setting is kept.
        return c.aufruf.hat(id) ? optionen::auswahlIndex(*option, c.aufruf.wert(id)) : -1;
    };
    o.trenner = auswahl(Id::Trenner);
    o.dezimal = auswahl(Id::Dezimal);
    o.zeilenende = auswahl(Id::Zeilenende);
    o.datum = auswahl(Id::Zeitform);
    // An absent --format counts as index 0.
    o.format = std::max(0, auswahl(Id::Format));
    o.statistik = c.aufruf.hat(Id::Statistik);
    if (o.dateien.isEmpty())
        o.fehler = ctx.Text(TextKeineDatei);
    else if (o.dateien.size() > 1 && !o.ausgabe.isEmpty() && !QFileInfo(o.ausgabe).isDir())
        o.fehler = ctx.Text(TextOrdnerNoetig);
    else if (c.befehl == QLatin1String("export"))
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

// `nurKopf`: without the values (what plain info reports), in bounded memory.
Gelesen dateiLesen(Kontext &ctx, const QString &pfad, bool nurKopf)
{
    Gelesen g;
    // A file whose kind cannot be recognised returns here with the reader's error and nothing
    // read.
    g.art = datendatei::erkennen(pfad, &g.fehler);
    if (!g.fehler.ok())
        return g;
    const ansi::CodePage cp = DateiCodePage(ctx);
    // The old-format name decides over the detected kind; such files are always read in full,
    // whatever nurKopf says.
    if (datendatei::istAltDateiName(pfad)) {
        g.art = datendatei::Art::Alt;
        g.fehler = datendatei::AltLesen(pfad, g.inhalt, cp, [&ctx](const QString &t) { return EinheitSuchen(ctx, t); });
    } else if (g.art == datendatei::Art::Logger || g.art == datendatei::Art::Funktion) {
        const auto fenster = g.art == datendatei::Art::Funktion ? DateiBeschreibung::Art::Funktion
                                                                : DateiBeschreibung::Art::Logger;
        // Only logger and function files honour nurKopf; every other kind is an unknown format.
        g.fehler = nurKopf ? datendatei::KopfLesen(pfad, g.inhalt, fenster, cp)
                           : datendatei::Lesen(pfad, g.inhalt, fenster, cp);
    } else {
        g.fehler = DateiFehler::UnbekanntesFormat;
    }
    return g;
}

QString isoZeit(Kontext &ctx, Datum t)
{
    // Shown in local time when a time zone is set, and without a zone suffix.
    const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(t) : t;
    return datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QJsonObject info(Kontext &ctx, const QString &pfad, Gelesen &g, bool statistik)
{
    const DateiBeschreibung &b = g.inhalt.beschreibung;
    const DateiKopf &kopf = g.inhalt.kopf;
    // Function files carry no id, type or program version, and their units and kinds come from the
    // file's own texts instead of the bus library.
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
        // Without a bus connection, type, unit and kind texts are written as empty strings.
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
    if (statistik) {
        // The statistics are matched to the series by index, up to the shorter of the two arrays.
        // activation_energy is 0 without settings.
        const QJsonArray zahlen = statistikjson::serien(ctx, b, g.inhalt.daten, funktion);
        for (int i = 0; i < serien.size() && i < zahlen.size(); ++i) {
            QJsonObject s = serien[i].toObject();
            s.insert(QStringLiteral("statistics"), zahlen[i]);
            serien[i] = s;
        }
        o.insert(QStringLiteral("activation_energy"), ctx.einstellungen ? ctx.einstellungen->ActivationEnergy : 0);
    }
    o.insert(QStringLiteral("series"), serien);
    o.insert(QStringLiteral("records"), kopf.Datensaetze);
    o.insert(QStringLiteral("cycle"), kopf.Zyklus);
    // An empty file has no first or last time.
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
    // Precondition: ctx.einstellungen is set (ausfuehren does it). The stored export settings are
    // read again for every file, so the overrides always apply over the stored values.
    Einstellungen &e = *ctx.einstellungen;
    e.ReadExportSettings();
    if (o.trenner >= 0)
        e.ColumnDivider = o.trenner;
    if (o.dezimal >= 0)
        e.DecimalPoint = o.dezimal + 1;
    if (o.zeilenende >= 0)
        e.EndOfLine = o.zeilenende;
    if (o.datum >= 0) {
        // Index 0 gives DateFormat -1 and DateFormatUnix 0, index 1 gives 0 and -1, and any other
        // index clears both.
        e.DateFormat = o.datum == 0 ? -1 : 0;
        e.DateFormatUnix = o.datum == 1 ? -1 : 0;
    }
    // This runs after the overrides, so the decimal character follows them.
    e.ExportDecimalCharSetzen();
    const ExportFormat format = ExportFormat::aus(e);
    // The count is taken from what was read; it is reported in the export's JSON line.
    datensaetze = g.inhalt.daten.P_Daten_Datensaetze();

    // Function files are built straight from their channel texts. q.daten points into g, so g must
    // outlive the write.
    if (g.art == datendatei::Art::Funktion) {
        const DateiBeschreibung &b = g.inhalt.beschreibung;
        ExportQuelle q;
        q.funktion = true;
        q.caption = pfad;
        q.kommentar = b.Kommentar;
        for (const LoggerKanal &k : b.kanal) {
            q.spaltenKoepfe << k.MessartText;
            q.einheiten << k.EinheitText;
            q.dezimalen << k.DP;
        }
        q.daten = &g.inhalt.daten;
        // As the function window's table shows a failure marker.
        q.fehlerText = [&ctx](double x) { return FunktionsMarkerText(ctx, x); };
        return ExportSchreibenAls(ExportArtAus(o.format), ctx, ziel, q, format);
    }
    // Logger data: through a logger record, as a file window holds them.
    LoggerModell m;
    m.Filename = pfad;
    // Logger data goes through a LoggerModell filled from the read content.
    LoggerDatei(ctx, m).Uebernehmen(g.inhalt);
    return ExportSchreibenAls(ExportArtAus(o.format), ctx, ziel, LoggerExportQuelle(ctx, m, pfad), format);
}

} // namespace

bool istDateiBefehl(const QString &verb)
{
    return verb == QLatin1String("info") || verb == QLatin1String("export");
}

int versuchen(const CliOptionen &c, Kontext &ctx, QTextStream &aus, QTextStream &fehler)
{
    // A negative result lets CliProgramm pass the verb on.
    return istDateiBefehl(c.befehl) ? ausfuehren(c, ctx, aus, fehler) : -1;
}

int ausfuehren(const CliOptionen &c, Kontext &ctx, QTextStream &aus, QTextStream &fehler)
{
    const QString &verb = c.befehl;
    // Usage errors return 2 before the context is changed.
    const Optionen o = lesen(c, ctx);
    if (!o.fehler.isEmpty())
        return CliOptionen::falscherAufruf(ctx, fehler, o.fehler);

    StilleMeldungen still;
    Meldungen *vorher = ctx.meldungen;
    // The silent sink is only used when the context has none; the earlier one is put back before
    // every return after this point.
    if (!ctx.meldungen)
        ctx.meldungen = &still;
    // Settings and time zone are locals that ctx points at, so these pointers must be cleared
    // before they go out of scope.
    Einstellungen einstellungen(ctx);
    const LocaleWerte locale = LeseSystemLocale();
    einstellungen.LocaleDateOrder = locale.iDate;
    einstellungen.LocaleDateSeparator = locale.sDate;
    einstellungen.LocaleTimeSeparator = locale.sTime;
    einstellungen.LocaleDecimal = locale.sDecimal;
    ctx.einstellungen = &einstellungen;
    einstellungen.ReadStatisticsSettings();
    Zeitzone zeitzone(ctx.uhr);
    zeitzone.ZeitzoneLesen();
    ctx.zeitzone = &zeitzone;
    // The bus library gives the texts of units, kinds, types and error values.
    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario,
                                            BusAuswahl::Ersatz::NichtFuerOption);
    // The selection's error is printed on one line. It stops the command only when a named
    // scenario left no library; otherwise the run goes on with whatever library was chosen.
    if (!auswahl.fehler().isEmpty()) {
        fehler << QString(auswahl.fehler()).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() << Qt::endl;
        // A scenario the option names and that cannot be used stops the command.
        if (!auswahl.bibliothek() && !o.busSzenario.isEmpty()) {
            // The early return clears exactly what was set so far.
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
        // Only info without --statistics reads the header alone; export and statistics need the
        // values.
        Gelesen g = dateiLesen(ctx, pfad, verb == QLatin1String("info") && !o.statistik);
        // A failing file does not stop the others; it only makes the status 1.
        if (!g.fehler.ok()) {
            fehler << pfad << QStringLiteral(": ") << FehlerText(ctx, g.fehler) << Qt::endl;
            status = 1;
            continue;
        }
        if (verb == QLatin1String("info")) {
            aus << QJsonDocument(info(ctx, pfad, g, o.statistik)).toJson(QJsonDocument::Compact) << Qt::endl;
            continue;
        }
        // The same target that ausgabenPruefen checked in lesen.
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
    // Every context field set above is cleared, so nothing points at the locals of this call.
    ctx.verbindung = nullptr;
    ctx.zeitzone = nullptr;
    ctx.einstellungen = nullptr;
    ctx.bus = nullptr;
    ctx.meldungen = vorher;
    return status;
}

} // namespace dateibefehle
