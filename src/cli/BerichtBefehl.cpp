/*
 * Implements the report verb. It parses its own argument list, loads each named data or function
 * file into a workspace of its own, and writes table and/or diagram reports of all files into one
 * PDF. Each report written gets one compact JSON line on the output. ausfuehren puts messages,
 * settings, time zone, bus and connection into the shared Kontext, and a guard resets them on
 * return. Print settings are the stored ones changed by the switches and checked through a
 * DruckDialog that shows no window; a --from/--to range is checked per file by a second dialog.
 * Exit status is 2 for usage, 1 when a file fails or nothing is written, else 0.
 */
#include "cli/BerichtBefehl.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/DruckEinstellungen.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "start/BusAuswahl.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/CliFortschritt.h"
#include "cli/CliOptionen.h"
#include "diagrams/LoggerSerie.h"
#include "files/DateiTexte.h"
#include "files/DatenDatei.h"
#include "files/LoggerDatei.h"
#include "functions/FunktionsDatei.h"
#include "functions/FunktionsFensterModell.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "platform/SystemLocale.h"
#include "print/BerichtQuellen.h"
#include "print/DruckDialog.h"
#include "print/ui/BerichtAusgabe.h"
#include "print/ui/DiagrammDruck.h"
#include "print/ui/DiagrammOhneFenster.h"
#include "print/ui/LoggerDiagrammDruck.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace berichtbefehl {

namespace {

// Indices passed to ctx.Text for the help lines and messages below.
constexpr int TextBericht = 556, TextAusgabe = 557, TextTabelle = 558, TextDiagramm = 559, TextKommentar = 560,
              TextEinstellungen = 561, TextInfo = 562, TextDatum = 563, TextTitel = 564, TextHoch = 565,
              TextQuer = 566, TextRaender = 567, TextOhneBilder = 568, TextAusgabeFehlt = 569, TextOhne = 570,
              TextStatistik = 444;
constexpr int TextVon = 554, TextBis = 555, TextKeineDatei = 536, TextUnbekannteOption = 462, TextWertFehlt = 463,
              TextUngueltig = 468, TextOptionen = 471, TextExitStatus = 474, TextHilfeVersuchen = 475,
              TextSzenario = 457, TextBibliothek = 458, TextSprache = 459, TextHilfe = 460;

// fehler holds only the first problem found, so the usage message names one cause.
struct Optionen
{
    QStringList dateien;
    QString ausgabe, von, bis, raender;
    bool tabelle = false, diagramm = false;
    // -1: as stored; 0 off; 1 on
    int kommentar = -1, einstellungen = -1, info = -1, datum = -1, titel = -1, bilder = -1, statistik = -1;
    int ausrichtung = 0;   // 0 as stored, 1 portrait, 2 landscape
    QString busSzenario, busBibliothek;
    bool hilfe = false;
    QString fehler;
};

// Every argument that does not start with '-', and "-" alone, is a file. "--name=value" is split
// at the first '=' only for double-dash options, so "-o=x" stays whole and is reported as unknown.
Optionen lesen(const QStringList &argumente, const Kontext &ctx)
{
    Optionen o;
    // Later errors are dropped once one is recorded.
    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    // The switches of the report's blocks, each with its "--no-" form.
    const struct
    {
        const char *name;
        int Optionen::*ziel;
    } schalter[] = {{"comment", &Optionen::kommentar}, {"settings", &Optionen::einstellungen},
                    {"info", &Optionen::info},         {"date", &Optionen::datum},
                    {"title", &Optionen::titel},       {"pictures", &Optionen::bilder},
                    {"stats", &Optionen::statistik}};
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
        // Takes the inline value or consumes the next argument whatever it looks like, so "-o
        // --table" names the output "--table"; a missing last value records an error.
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
        // Switch names are matched after the '=' split, so "--comment=0" still turns the block on;
        // the value is ignored.
        bool bekannt = false;
        for (const auto &s : schalter) {
            if (name == QLatin1String("--") + QLatin1String(s.name)) {
                o.*s.ziel = 1;
                bekannt = true;
            } else if (name == QLatin1String("--no-") + QLatin1String(s.name)) {
                o.*s.ziel = 0;
                bekannt = true;
            }
        }
        if (bekannt)
            continue;
        if (name == QLatin1String("--help") || name == QLatin1String("-h"))
            o.hilfe = true;
        else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            if (holeWert())
                o.ausgabe = wert;
        } else if (name == QLatin1String("--from")) {
            if (holeWert())
                o.von = wert;
        } else if (name == QLatin1String("--to")) {
            if (holeWert())
                o.bis = wert;
        } else if (name == QLatin1String("--table"))
            o.tabelle = true;
        else if (name == QLatin1String("--diagram"))
            o.diagramm = true;
        else if (name == QLatin1String("--portrait"))
            o.ausrichtung = 1;
        else if (name == QLatin1String("--landscape"))
            o.ausrichtung = 2;
        else if (name == QLatin1String("--margins")) {
            if (holeWert()) {
                o.raender = wert;
                // Exactly four comma-separated parts are required, e.g. "10,10,15,15"; the numbers
                // themselves are checked later by RaenderPruefen.
                if (wert.split(QLatin1Char(',')).size() != 4)
                    fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            }
        } else if (name == QLatin1String("--bus-scenario")) {
            if (holeWert())
                o.busSzenario = wert;
        } else if (name == QLatin1String("--bus-library")) {
            if (holeWert())
                o.busBibliothek = wert;
        } else if (name == QLatin1String("--lang")) {
            // The language is only validated here; Optionen keeps no value for it.
            if (holeWert() && !CliOptionen::sprachbasis(wert))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
        } else {
            fehler(TextUnbekannteOption, name);
        }
    }
    // Both times must parse as ISO 8601 date-times; the first bad one is reported with its option
    // name.
    for (const QString *zeit : {&o.von, &o.bis})
        if (!zeit->isEmpty() && !QDateTime::fromString(*zeit, Qt::ISODate).isValid())
            fehler(TextUngueltig, (zeit == &o.von ? QStringLiteral("--from ") : QStringLiteral("--to ")) + *zeit);
    // Missing files or a missing output are reported only when no earlier error was found and help
    // was not asked for.
    if (!o.hilfe && o.fehler.isEmpty() && o.dateien.isEmpty())
        fehler(TextKeineDatei, QString());
    if (!o.hilfe && o.fehler.isEmpty() && o.ausgabe.isEmpty())
        fehler(TextAusgabeFehlt, QString());
    // With neither kind chosen, a table report is written.
    if (!o.tabelle && !o.diagramm)
        o.tabelle = true;
    return o;
}

// Every message of the run as one line on the error stream.
class Zeilenmeldungen final : public Meldungen
{
public:
    explicit Zeilenmeldungen(QTextStream &aus) : m_aus(aus) {}
    // Each question gets the negative or cancelling button of its button set, so the run never
    // goes ahead on a prompt; plain messages return Ok.
    int zeige(const QString &text, int stil, const QString &titel) override
    {
        QString t = text;
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_aus << (titel.isEmpty() ? QString() : titel + QStringLiteral(": ")) << t.simplified() << Qt::endl;
        switch (mb::knoepfe(stil)) {
        case mb::YesNo:
        case mb::YesNoCancel: return mb::No;
        case mb::OkCancel:
        case mb::RetryCancel: return mb::Cancel;
        case mb::AbortRetryIgnore: return mb::Abort;
        default: return mb::Ok;
        }
    }

private:
    QTextStream &m_aus;
};

// The paper of a PDF file. The report verb draws its reports through
// berichtausgabe itself; with a context the service draws each report it is
// handed into its PDF file (Autoread's diagrams).
class PdfDienst final : public DruckDienst
{
public:
    explicit PdfDienst(Kontext *zeichnen = nullptr) : m_ctx(zeichnen) {}
    // An empty printer list and success: the only target is a PDF file.
    bool druckerListe(QStringList &namen, QString &) override
    {
        namen.clear();
        return true;
    }
    QString aktuellerDrucker() const override { return QString(); }
    void setzeAktuellerDrucker(const QString &) override {}
    // Orientation 2 (landscape) swaps the PDF page's width and height in millimetres.
    QSizeF papier(const DruckZiel &, int ausrichtung) override
    {
        QSizeF mm = berichtausgabe::pdfPapier().size(QPageSize::Millimeter);
        if (ausrichtung == 2)
            mm.transpose();
        return mm;
    }
    // Without a context or a target file it draws nothing and returns a default BerichtErgebnis.
    BerichtErgebnis drucken(const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                            const DruckZiel &ziel) override
    {
        if (!m_ctx || ziel.pdfDatei.isEmpty())
            return BerichtErgebnis();
        KeinFortschritt fortschritt;
        return berichtausgabe::alsPdf(*m_ctx, quelle, optionen, ziel.pdfDatei, fortschritt);
    }

private:
    Kontext *m_ctx;
};

// One file in a workspace of its own, as the windows would hold it: slot 1
// of its kind, and slot 1 of the diagrams for its diagram.
class Dokument
{
public:
    explicit Dokument(Kontext &ctx) : arbeit(ctx) {}

    QString pfad;
    Arbeitsbereich arbeit;
    // Points into arbeit's models and is not owned; after a successful laden either this or
    // funktionsDok is set.
    const LoggerModell *loggerDok = nullptr;
    std::unique_ptr<FunktionsFensterModell> funktionsDok;
    std::unique_ptr<DiagrammOhneFenster> ziel;
    // The report list of ausfuehren stores pointers to these sources, so each Dokument must live
    // until the PDF is written; the unique_ptr keeps their address fixed when it is moved.
    BerichtQuelle tabellenBericht, diagrammBericht;

    // Its diagram in the workspace's first diagram slot.
    void diagrammAnlegen(Kontext &ctx, const QString &titel)
    {
        ziel = std::make_unique<DiagrammOhneFenster>(ctx, titel);
        arbeit.setzeDiagramm(arbeit.neuerDiagrammSlot(), ziel.get());
    }
};

// Reads a data or function file as its window would; false after a message.
bool laden(Kontext &ctx, Dokument &d)
{
    // A file whose kind cannot be detected gets a message titled with its path. A function file
    // gets a new function slot, with its model registered before reading. Anything else is opened
    // by the workspace, where a slot below 1 means failure.
    DateiFehler f;
    const datendatei::Art art = datendatei::erkennen(d.pfad, &f);
    if (!f.ok()) {
        ctx.ZeigeMeldung(FehlerText(ctx, f), mb::OkOnly | mb::Exclamation, d.pfad);
        return false;
    }
    if (art == datendatei::Art::Funktion) {
        const int slot = d.arbeit.neuerFunktionsSlot();
        d.funktionsDok = std::make_unique<FunktionsFensterModell>(ctx, d.arbeit, slot);
        d.arbeit.setzeFunktion(slot, d.funktionsDok.get());
        return FunktionsDatei(ctx, *d.funktionsDok).DateiLaden(d.pfad);
    }
    const int slot = d.arbeit.dateiOeffnen(d.pfad);
    if (slot < 1)
        return false;
    d.loggerDok = d.arbeit.loggerModell(slot);
    return true;
}

// A local time written as ISO 8601 into the print dialog's boxes.
void bereichSetzen(const Kontext &ctx, const QString &iso, QString &datum, QString &zeit)
{
    // An empty string leaves the boxes as they are; otherwise date and time are written as
    // separate texts in the user's format.
    if (iso.isEmpty())
        return;
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    const Datum d = datum::aus(t.date(), t.time());
    datum = DatumText(ctx, d);
    zeit = UhrzeitText(ctx, d);
}

// The same, only when it lies beyond what the boxes hold (later, or earlier).
void bereichSetzen(const Kontext &ctx, const QString &iso, QString &datum, QString &zeit, bool spaeter)
{
    // The boxes' date and time add up to one Datum. If either box cannot be read nothing changes.
    // Otherwise the new time is written only when it lies later (spaeter) or earlier than that.
    Datum d = 0, z = 0;
    if (!DatumZeitLesen(ctx, datum, d) || !DatumZeitLesen(ctx, zeit, z))
        return;
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    const Datum neu = datum::aus(t.date(), t.time());
    if (spaeter ? neu > d + z : neu < d + z)
        bereichSetzen(ctx, iso, datum, zeit);
}

QString zeile(const char *option, const QString &text)
{
    // The option is left-aligned in a 28-column field (negative width), so the descriptions line
    // up.
    return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -28).arg(text);
}

} // namespace

QString hilfeText(const Kontext &ctx)
{
    QString t;
    t += QStringLiteral("ostrani-cli report FILE... -o OUT.pdf [options]\n\n");
    t += ctx.Text(TextBericht) + QStringLiteral("\n\n") + ctx.Text(TextOptionen) + QLatin1Char('\n');
    t += zeile("-o, --output OUT.pdf", ctx.Text(TextAusgabe));
    t += zeile("--table", ctx.Text(TextTabelle));
    t += zeile("--diagram", ctx.Text(TextDiagramm));
    t += zeile("--from TIME", ctx.Text(TextVon));
    t += zeile("--to TIME", ctx.Text(TextBis));
    t += zeile("--comment, --no-comment", ctx.Text(TextKommentar));
    t += zeile("--settings, --no-settings", ctx.Text(TextEinstellungen));
    t += zeile("--info, --no-info", ctx.Text(TextInfo));
    t += zeile("--stats, --no-stats", ctx.Text(TextStatistik));
    t += zeile("--date, --no-date", ctx.Text(TextDatum));
    t += zeile("--title, --no-title", ctx.Text(TextTitel));
    t += zeile("--no-pictures", ctx.Text(TextOhneBilder));
    t += zeile("--portrait", ctx.Text(TextHoch));
    t += zeile("--landscape", ctx.Text(TextQuer));
    t += zeile("--margins T,B,L,R", ctx.Text(TextRaender));
    t += zeile("--bus-scenario FILE", ctx.Text(TextSzenario));
    t += zeile("--bus-library PATH", ctx.Text(TextBibliothek));
    t += zeile("--lang de|en|cs|fr", ctx.Text(TextSprache));
    t += zeile("--help", ctx.Text(TextHilfe));
    t += QLatin1Char('\n') + ctx.Text(TextOhne) + QLatin1Char('\n');
    t += ctx.Text(TextExitStatus) + QLatin1Char('\n');
    return t;
}

bool autoreadDiagramme(Kontext &ctx, const LoggerModell &m, const QString &caption, const QString &datei,
                       QString &grund)
{
    // With a context, the service draws each diagram report it is handed into datei.
    PdfDienst dienst(&ctx);
    return LoggerDiagrammeDrucken(ctx, dienst, m, caption, grund, datei);
}

int ausfuehren(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler)
{
    const Optionen o = lesen(argumente, ctx);
    if (o.hilfe) {
        aus << hilfeText(ctx) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        // Usage errors end with exit status 2 before any context or file is touched.
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
        return 2;
    }

    // The context of a run without a window, as the file verbs build it.
    Zeilenmeldungen meldungen(fehler);
    Meldungen *vorher = ctx.meldungen;
    ctx.meldungen = &meldungen;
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
    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario);
    if (!auswahl.fehler().isEmpty())
        fehler << QString(auswahl.fehler()).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() << Qt::endl;
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    CliFortschritt fortschritt([&fehler](const QString &z) { fehler << z << Qt::endl; });
    // Declared after the objects it points to, the guard runs before they are destroyed. It clears
    // connection, time zone, settings and bus, and restores the previous message sink.
    struct Zurueck
    {
        Kontext &ctx;
        Meldungen *meldungen;
        ~Zurueck()
        {
            ctx.verbindung = nullptr;
            ctx.zeitzone = nullptr;
            ctx.einstellungen = nullptr;
            ctx.bus = nullptr;
            ctx.meldungen = meldungen;
        }
    } zurueck{ctx, vorher};

    // The stored print settings, with what the command line changes.
    PdfDienst dienst;
    DruckDialog pruefer(ctx, dienst);
    pruefer.caption = QStringLiteral("ostrani-cli");
    pruefer.e = einstellungen.ReadPrintSettings();
    DruckEinstellungen &e = pruefer.e;
    // -1 keeps the stored value; 0 or 1 overrides it.
    auto setze = [](bool &ziel, int wert) {
        if (wert >= 0)
            ziel = wert == 1;
    };
    setze(e.chk_Remark, o.kommentar);
    setze(e.chk_Einstellungen, o.einstellungen);
    setze(e.chk_Info, o.info);
    setze(e.chk_Printdate, o.datum);
    setze(e.chk_Titel, o.titel);
    setze(e.chk_Statistik, o.statistik);
    // Only --no-pictures acts, clearing both header and footer images.
    if (o.bilder == 0)
        e.chk_Kopfbild = e.chk_Fussbild = false;
    if (o.ausrichtung)
        e.opt_Orientation = o.ausrichtung;
    // lesen has already ensured four parts, so the four indices exist.
    if (!o.raender.isEmpty()) {
        const QStringList r = o.raender.split(QLatin1Char(','));
        e.txb_top = r.at(0);
        e.txb_bottom = r.at(1);
        e.txb_left = r.at(2);
        e.txb_right = r.at(3);
    }
    DruckZiel pdf;
    pdf.pdfDatei = o.ausgabe;
    // Invalid margins are a usage error, status 2.
    if (!pruefer.RaenderPruefen(pdf))
        return 2;
    BerichtOptionen basis = pruefer.optionen();
    basis.autoread = true;   // the failures are written below, once

    int status = 0;
    std::vector<std::unique_ptr<Dokument>> dokumente;
    QVector<berichtausgabe::PdfBericht> berichte;
    QStringList arten;
    for (const QString &pfad : o.dateien) {
        auto d = std::make_unique<Dokument>(ctx);
        d->pfad = pfad;
        // A file that fails to load sets status 1 and the others still go into the PDF. A path
        // that does not exist also gets its own line on the error stream.
        if (!laden(ctx, *d)) {
            if (!QFileInfo::exists(pfad))
                fehler << pfad << QStringLiteral(": ") << ctx.Text(524) << Qt::endl;
            status = 1;
            continue;
        }
        const BerichtQuelle tabelle = d->loggerDok ? berichtquellen::logger(ctx, *d->loggerDok, pfad)
                                                   : berichtquellen::funktion(ctx, *d->funktionsDok);
        BerichtOptionen optionen = basis;
        optionen.titel = pfad;
        if (o.tabelle) {
            d->tabellenBericht = tabelle;
            // Only table reports take a range; diagram reports always cover all data.
            if (!o.von.isEmpty() || !o.bis.isEmpty()) {
                // The range as the print dialog checks it.
                DruckDialog bereich(ctx, dienst);
                bereich.caption = pfad;
                bereich.quelle = tabelle;
                // A missing end is the data's end, moved so as not to turn the range round.
                bereich.AlleDaten();
                bereichSetzen(ctx, o.von, bereich.bereich[0], bereich.bereich[1]);
                bereichSetzen(ctx, o.bis, bereich.bereich[2], bereich.bereich[3]);
                // With only --from, the end box moves to --from when it lies later than the data's
                // end, so the range is never reversed; with only --to, the start box moves back
                // the same way.
                if (o.bis.isEmpty())
                    bereichSetzen(ctx, o.von, bereich.bereich[2], bereich.bereich[3], true);
                if (o.von.isEmpty())
                    bereichSetzen(ctx, o.bis, bereich.bereich[0], bereich.bereich[1], false);
                // A range the dialog rejects skips the whole file, including its diagram, and sets
                // status 1.
                if (!bereich.TabellenbereichPruefen()) {
                    status = 1;
                    continue;
                }
                optionen.start = bereich.TabellenStartIndex;
                optionen.stopp = bereich.TabellenStopIndex;
            }
            berichte.append({&d->tabellenBericht, optionen});
            arten << QStringLiteral("table");
        }
        if (o.diagramm) {
            // Without a stored name the title is the file's base name, e.g. "run.7.dat" gives
            // "run.7".
            const QString titel = tabelle.kopf.MyName.isEmpty() ? QFileInfo(pfad).completeBaseName()
                                                                : tabelle.kopf.MyName;
            d->diagrammAnlegen(ctx, titel);
            if (d->loggerDok) {
                // Every logger channel, 1 to P_Serien, is shown in diagram slot 1, as a window
                // would show the whole file.
                for (int k = 1; k <= d->loggerDok->P_Serien(); ++k)
                    diagramme::LoggerKanalZeigen(*d->ziel, *d->loggerDok, 1, k);
            } else {
                for (int s = 1; s <= d->funktionsDok->P_Daten_Serien(); ++s)
                    d->funktionsDok->ZeigeDiagramm(1, s);
            }
            d->diagrammBericht = berichtquellen::diagramm(ctx, titel, titel, *d->ziel, d->arbeit,
                                                          std::make_shared<DiagrammDruck>(d->ziel->diagram()));
            BerichtOptionen optionenDiagramm = basis;
            optionenDiagramm.titel = pfad;
            berichte.append({&d->diagrammBericht, optionenDiagramm});
            arten << QStringLiteral("diagram");
        }
        dokumente.push_back(std::move(d));
    }
    // With no report at all, the status is that of the failed files, or 1 when none failed.
    if (berichte.isEmpty())
        return status ? status : 1;

    QString dateiFehler;
    const QVector<BerichtErgebnis> ergebnisse = berichtausgabe::alsPdf(ctx, berichte, o.ausgabe, fortschritt, dateiFehler);
    if (!dateiFehler.isEmpty()) {
        // Which report failed, or the file.
        const int i = int(ergebnisse.size()) - 1;
        const QString wer = i >= 0 && !ergebnisse[i].ok ? berichte[i].optionen.titel : o.ausgabe;
        fehler << wer << QStringLiteral(": ") << dateiFehler << Qt::endl;
        return 1;
    }
    // ergebnisse, berichte and arten share indices, one entry per report in append order.
    for (int i = 0; i < ergebnisse.size(); ++i) {
        QJsonObject z;
        z.insert(QStringLiteral("file"), berichte[i].optionen.titel);
        z.insert(QStringLiteral("report"), arten.at(i));
        z.insert(QStringLiteral("pages"), ergebnisse[i].seiten);
        z.insert(QStringLiteral("output"), o.ausgabe);
        aus << QJsonDocument(z).toJson(QJsonDocument::Compact) << Qt::endl;
    }
    return status;
}

} // namespace berichtbefehl
