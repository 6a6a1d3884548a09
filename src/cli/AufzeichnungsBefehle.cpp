/*
 * Runs the command-line verbs start, stop and clear on chosen loggers. versuchen finds the verb
 * and lesen turns the other arguments into Optionen; ausfuehren puts messages, settings, time zone
 * and bus into the shared Kontext, opens the connection, looks IDs up on the bus and loads each
 * logger into a window-less CliFenster. The dialog core LoggerStarten, LoggerStoppen or
 * LoggerLoeschen then acts on all loaded loggers, one compact JSON line per logger goes to the
 * output, and notes go to the error stream. Exit status: 0 done, 1 when something on the bus or at
 * a logger failed, 2 for bad arguments, -1 when the arguments hold none of these verbs.
 */
#include "cli/AufzeichnungsBefehle.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusAuswahl.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "cli/CliAnschluss.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "cli/LeseBefehl.h"
#include "dialogs/LoggerLoeschen.h"
#include "dialogs/LoggerStarten.h"
#include "dialogs/LoggerStoppen.h"
#include "dialogs/SteuerFenster.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"
#include "platform/Schluesselbund.h"
#include "platform/SystemLocale.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <deque>
#include <memory>

namespace aufzeichnungsbefehle {

namespace {

// Indices into the program's text table (ctx.Text) for this verb's help and error texts.
constexpr int TextStart = 480, TextStopp = 481, TextLoeschen = 482, TextAdresse = 483, TextId = 484,
              TextIntervall = 485, TextUm = 486, TextJetzt = 487, TextRing = 488, TextVoll = 489,
              TextLoggerWaehlen = 490, TextJaNoetig = 491, TextKeinLogger = 492, TextJa = 493,
              TextSchliessenAus = 494, TextNichtGestartet = 495, TextKeineDaten = 496, TextZeichnetNicht = 497,
              TextNeustart = 498;
// Texts shared with the other verbs.
constexpr int TextVerbindung = 451, TextPort = 452, TextKonverter = 453, TextSzenario = 457, TextBibliothek = 458,
              TextSprache = 459, TextHilfe = 460, TextUnbekannteOption = 462, TextWertFehlt = 463,
              TextAnschlussWahl = 464, TextUngueltig = 468, TextOptionen = 471, TextExitStatus = 474,
              TextHilfeVersuchen = 475;

struct Optionen
{
    QString verb;
    CliOptionen anschluss;   // connection and bus options, as the other verbs take them
    QList<qint16> adressen;
    QList<quint32> ids;
    QString intervall, um;
    bool jetzt = false;
    int ring = -1;           // 1 ring memory, 0 stop when full, -1 as the logger has it
    bool ja = false;
    bool hilfe = false;
    // Holds only the first argument error; later ones are dropped, so the user sees the earliest
    // problem.
    QString fehler;
};

QString eineZeile(const QString &text)
{
    // Message boxes can hold several lines; the error stream gets each message as one line, with
    // runs of spaces collapsed.
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// "01200101" -> 0x01200101; false unless eight decimal digits.
bool idLesen(const QString &text, quint32 &id)
{
    const QString t = text.trimmed();
    if (t.size() != 8)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    // The decimal digits are read as hex so the number matches the ID's eight-hex-digit form;
    // "0120010A" already fails the digit check.
    id = t.toUInt(&ok, 16);
    return ok;
}

Optionen lesen(const QString &verb, const QStringList &argumente, const Kontext &ctx)
{
    Optionen o;
    o.verb = verb;
    const bool start = verb == QLatin1String("start");
    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        QString name = a, wert;
        bool mitWert = false;
        // Only --name=value is split, and the value may be empty (--at=); "=x" or "-x=y" stays a
        // whole name and ends as an unknown option.
        if (const qsizetype gleich = a.indexOf(QLatin1Char('=')); gleich > 0 && a.startsWith(QLatin1String("--"))) {
            name = a.left(gleich);
            wert = a.mid(gleich + 1);
            mitWert = true;
        }
        // Without '=', the value is the next argument and i moves past it, so the loop does not
        // read that value again as an option.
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
        // Parses the value as a whole number within min..max into ziel; on failure it records the
        // error and leaves ziel untouched.
        auto zahl = [&](int min, int max, int &ziel) {
            if (!holeWert())
                return false;
            bool ok = false;
            const int z = wert.trimmed().toInt(&ok);
            if (!ok || z < min || z > max) {
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
                return false;
            }
            ziel = z;
            return true;
        };
        int z = 0;
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.hilfe = true;
        } else if (name == QLatin1String("--connection")) {
            if (holeWert())
                o.anschluss.verbindung = wert;
        } else if (name == QLatin1String("--port")) {
            zahl(1, 256, o.anschluss.port);
        } else if (name == QLatin1String("--converter")) {
            // Converter kinds 0, 1, 6, 7 and 9 are accepted; any other number in 0..9 is an error.
            if (zahl(0, 9, z) && z != 0 && z != 1 && z != 6 && z != 7 && z != 9)
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            else
                o.anschluss.konverter = z;
        } else if (name == QLatin1String("--address")) {
            if (zahl(0, kv::adresse::Hoechste, z))
                o.adressen << qint16(z);
        } else if (name == QLatin1String("--id")) {
            quint32 id = 0;
            // IDs are kept as numbers here; the address each one stands for is looked up on the
            // bus later.
            if (holeWert() && !idLesen(wert, id))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            else if (id != 0)
                o.ids << id;
        } else if (name == QLatin1String("--bus-scenario")) {
            if (holeWert())
                o.anschluss.busSzenario = wert;
        } else if (name == QLatin1String("--bus-library")) {
            if (holeWert())
                o.anschluss.busBibliothek = wert;
        } else if (name == QLatin1String("--lang")) {
            // The language was already applied before parsing; here its value is only checked.
            if (holeWert() && !CliOptionen::sprachbasis(wert))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
        } else if (name == QLatin1String("--yes")) {
            o.ja = true;
        } else if (start && name == QLatin1String("--interval")) {
            // The interval text is checked here and kept as typed; the start dialog reads it
            // again.
            if (holeWert() && ZyklusAusText(wert) <= 0)
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            o.intervall = wert;
        } else if (start && name == QLatin1String("--at")) {
            Datum t = 0;
            if (holeWert() && !LeseBefehl::isoZeit(wert, t))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            o.um = wert;
        } else if (start && name == QLatin1String("--now")) {
            o.jetzt = true;
        } else if (start && (name == QLatin1String("--ring") || name == QLatin1String("--stop-when-full"))) {
            const int r = name == QLatin1String("--ring") ? 1 : 0;
            if (o.ring >= 0 && o.ring != r)
                fehler(TextSchliessenAus, QStringLiteral("--ring --stop-when-full"));
            o.ring = r;
        } else {
            fehler(TextUnbekannteOption, name);
        }
    }
    // Help or an argument error returns before the cross-checks, so only the first problem is
    // reported.
    if (o.hilfe || !o.fehler.isEmpty())
        return o;
    const CliOptionen &a = o.anschluss;
    // Exactly one of --connection and --port must be given, and --converter goes with --port and
    // only with it; port 0 and a negative converter count as not given.
    if (a.verbindung.isEmpty() == (a.port == 0) || (a.port != 0) != (a.konverter >= 0))
        fehler(TextAnschlussWahl, QString());
    else if (o.adressen.isEmpty() && o.ids.isEmpty())
        fehler(TextLoggerWaehlen, QString());
    else if (o.jetzt && !o.um.isEmpty())
        fehler(TextSchliessenAus, QStringLiteral("--at --now"));
    else if (verb == QLatin1String("clear") && !o.ja)
        fehler(TextJaNoetig, QString());
    return o;
}

// What a window-less logger would have shown goes to the error stream.
class Notizen final : public BerichtSenke
{
public:
    explicit Notizen(std::function<void(const QString &)> n) : m_notiz(std::move(n)) {}
    // Each report becomes one note, with the title and the text joined by a colon.
    void melde(const QString &titel, const QString &text) override { m_notiz(titel + QStringLiteral(": ") + text); }

private:
    std::function<void(const QString &)> m_notiz;
};

// The dialogs' messages: questions as the command line answers them, every
// other box written to the error stream.
class Ausgabe final : public Meldungen
{
public:
    Ausgabe(CliMeldungen &fragen, std::function<void(const QString &)> notiz)
        : m_fragen(fragen), m_notiz(std::move(notiz))
    {
    }
    int zeige(const QString &text, int stil, const QString &titel) override
    {
        // Boxes with only an OK button ask nothing, so their text also goes to the error stream;
        // every box, question or not, is then answered by CliMeldungen.
        if (mb::knoepfe(stil) == mb::OkOnly)
            m_notiz(titel + QStringLiteral(": ") + eineZeile(text));
        return m_fragen.zeige(text, stil, titel);
    }

private:
    CliMeldungen &m_fragen;
    std::function<void(const QString &)> m_notiz;
};

// A logger without a window, as the dialogs see it: nothing unsaved, no menus.
class CliFenster final : public SteuerFenster
{
public:
    // m is declared before st and is therefore built first, which matters because st is handed m
    // here.
    CliFenster(Kontext &ctx, BerichtSenke &senke, qint16 adresse) : st(ctx, m, true, &senke) { st.setzeAdresse(adresse); }
    LoggerModell &modell() override { return m; }
    LoggerSteuerung &steuerung() override { return st; }
    QString caption() const override { return st.Caption(); }
    // Nothing is ever unsaved, so the dialogs never ask to save a logger before they act on it.
    bool ungespeichert() const override { return false; }
    int DateiSpeichernUnter() override { return 2; }
    void CheckMenues() override {}
    bool Register_EinstellungenLesen() override { return true; }

    LoggerModell m;
    LoggerSteuerung st;
    qint16 adresse = 0;
};

QString isoOrt(Kontext &ctx, Datum normalzeit)
{
    const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(normalzeit) : normalzeit;
    return datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QJsonObject kopf(const CliFenster &f)
{
    QJsonObject o;
    o[QStringLiteral("address")] = f.adresse;
    o[QStringLiteral("id")] = kennung::text(f.m.ID);
    return o;
}

int starten(Kontext &ctx, const Optionen &o, std::deque<std::unique_ptr<CliFenster>> &fenster, QTextStream &aus,
            const std::function<void(const QString &)> &notiz)
{
    LoggerStarten kern(ctx);
    // Slots count from 1 in deque order; the result loop below counts them the same way again to
    // find each logger's result.
    int slot = 1;
    for (auto &f : fenster)
        kern.fenster.append({slot++, f.get()});
    // Laden fills the dialog from the loggers first; the options then overwrite only what was
    // given, as a user would edit those fields.
    kern.Laden();
    if (!o.intervall.isEmpty())
        kern.IntervallGeaendert(o.intervall);
    if (!o.um.isEmpty()) {
        Datum t = 0;
        // A Datum counts days: the whole part goes to the date field and the fraction to the time
        // field, so 45000.75 gives day 45000 at 18:00.
        LeseBefehl::isoZeit(o.um, t);
        kern.StartFeldGeaendert(LoggerStarten::StartDatum, DatumText(ctx, std::floor(t)));
        kern.StartFeldGeaendert(LoggerStarten::StartZeit, UhrzeitText(ctx, t - std::floor(t)));
    }
    // -1 leaves the ring setting as Laden found it.
    if (o.ring >= 0)
        kern.ringspeicher = o.ring == 1;
    // Ok performs the start; the outcome of each logger is then read from kern.ergebnisse by slot.
    kern.Ok();
    int status = 0;
    slot = 1;
    for (auto &f : fenster) {
        const int s = slot++;
        QJsonObject zeile = kopf(*f);
        const LoggerStarten::Ergebnis *e = nullptr;
        // If a slot appears more than once, its last result counts; a slot with no result counts
        // as not started.
        for (const LoggerStarten::Ergebnis &x : std::as_const(kern.ergebnisse))
            if (x.slot == s)
                e = &x;
        const bool gestartet = e && e->gestartet;
        zeile[QStringLiteral("started")] = gestartet;
        if (gestartet) {
            zeile[QStringLiteral("interval")] = e->intervall;
            const double versatz = ctx.zeitzone ? ctx.zeitzone->Sommerzeitversatz : 0.0;
            // Without a fixed start time, the start is now plus the summer-time offset plus the
            // delay in minutes: a delay of 30 adds 30 / 1440 ≈ 0.0208 days.
            const Datum start = e->startzeit > 0 ? e->startzeit
                                                 : ctx.uhr->jetzt() + versatz + e->verzoegerung / 1440.0;
            zeile[QStringLiteral("start")] = isoOrt(ctx, start);
            zeile[QStringLiteral("ring")] = f->m.LoggerRingMemory;
        } else {
            notiz(f->caption() + QStringLiteral(": ") + ctx.Text(TextNichtGestartet));
            // One logger that did not start makes the exit status 1; the other loggers still get
            // their lines.
            status = 1;
        }
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int stoppen(Kontext &ctx, std::deque<std::unique_ptr<CliFenster>> &fenster, QTextStream &aus,
            const std::function<void(const QString &)> &notiz)
{
    LoggerStoppen kern(ctx);
    int slot = 1;
    QList<bool> zeichnete;
    for (auto &f : fenster) {
        kern.fenster.append({slot++, f.get()});
        // Records whether each logger was recording before the stop, in slot order, so index i
        // matches fenster[i].
        zeichnete << (f->m.LoggerAktiv && !f->m.P_LoggerHalted);
    }
    kern.Laden();
    kern.Ok();
    kern.Entladen();
    int status = 0;
    for (size_t i = 0; i < fenster.size(); ++i) {
        CliFenster &f = *fenster[i];
        QJsonObject zeile = kopf(f);
        // A logger counts as stopped when it is inactive or halted; "stopped" in the output also
        // needs it to have been recording before.
        const bool gestoppt = !f.m.LoggerAktiv || f.m.P_LoggerHalted;
        zeile[QStringLiteral("stopped")] = zeichnete[int(i)] && gestoppt;
        zeile[QStringLiteral("recording")] = !gestoppt;
        // A logger that was not recording only gets a note and leaves the exit status alone; one
        // that is still recording after the stop gives status 1.
        if (!zeichnete[int(i)])
            notiz(f.caption() + QStringLiteral(": ") + ctx.Text(TextZeichnetNicht));
        else if (!gestoppt)
            status = 1;
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int loeschen(Kontext &ctx, std::deque<std::unique_ptr<CliFenster>> &fenster, QTextStream &aus,
             const std::function<void(const QString &)> &notiz)
{
    LoggerLoeschen kern(ctx);
    int slot = 1;
    for (auto &f : fenster)
        kern.fenster.append({slot++, f.get()});
    kern.Laden();
    // Ok runs only when Laden listed at least one logger; with none, nothing is cleared and the
    // status is taken from kern.fehler as it stands.
    if (!kern.zeilen.isEmpty())
        kern.Ok(true);
    int status = kern.fehler ? 1 : 0;
    slot = 1;
    for (auto &f : fenster) {
        const int s = slot++;
        QJsonObject zeile = kopf(*f);
        bool gelistet = false;
        for (const LoggerLoeschen::Zeile &z : std::as_const(kern.zeilen))
            gelistet = gelistet || z.slot == s;
        zeile[QStringLiteral("cleared")] = kern.geloescht.contains(s);
        zeile[QStringLiteral("records")] = f->m.P_Datensaetze;
        if (!gelistet)
            notiz(f->caption() + QStringLiteral(": ") + ctx.Text(TextKeineDaten));
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int ausfuehren(const Optionen &o, Kontext &ctx, QTextStream &aus, QTextStream &fehler, Schluesselbund *bund)
{
    // Every note becomes one line on the error stream.
    auto notiz = [&](const QString &text) {
        fehler << eineZeile(text) << Qt::endl;
    };
    // Stop and clear ask nothing; a restart of a recording logger takes --yes.
    CliMeldungen fragen(ctx, o.verb != QLatin1String("start") || o.ja, notiz);
    Ausgabe meldungen(fragen, notiz);
    // ctx is shared: its messages, settings and time zone are replaced here by locals of this
    // function and put back by Zurueck.
    Meldungen *vorher = ctx.meldungen;
    ctx.meldungen = &meldungen;
    Einstellungen einstellungen(ctx);
    // Dates and numbers are formatted with the date order and separators of the system locale.
    const LocaleWerte locale = LeseSystemLocale();
    einstellungen.LocaleDateOrder = locale.iDate;
    einstellungen.LocaleDateSeparator = locale.sDate;
    einstellungen.LocaleTimeSeparator = locale.sTime;
    einstellungen.LocaleDecimal = locale.sDecimal;
    ctx.einstellungen = &einstellungen;
    Zeitzone zeitzone(ctx.uhr);
    zeitzone.ZeitzoneLesen();
    ctx.zeitzone = &zeitzone;
    // Zurueck runs on every return below; it restores the previous messages and clears the
    // pointers to locals of this function, which end when it returns.
    struct Zurueck
    {
        Kontext &ctx;
        Meldungen *m;
        ~Zurueck()
        {
            ctx.meldungen = m;
            ctx.einstellungen = nullptr;
            ctx.zeitzone = nullptr;
            ctx.verbindung = nullptr;
            ctx.bus = nullptr;
        }
    } zurueck{ctx, vorher};

    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.anschluss.busBibliothek, o.anschluss.busSzenario,
                                            BusAuswahl::Ersatz::NichtFuerOption);
    if (!auswahl.fehler().isEmpty()) {
        notiz(auswahl.fehler());
        // A bus error ends the run unless a library was still chosen and no --bus-scenario was
        // given; in that case it stays a note and the run goes on.
        if (!auswahl.bibliothek() || !o.anschluss.busSzenario.isEmpty())
            return 1;
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    CliAnschluss anschluss(ctx, bund);
    // If opening fails, the run ends with 1 before any logger is touched.
    if (!anschluss.oeffnen(o.anschluss, verbindung, notiz))
        return 1;

    // The loggers chosen: by address, or by ID through the bus.
    int status = 0;
    QList<qint16> adressen = o.adressen;
    for (quint32 id : o.ids) {
        int16_t st = 0;
        double wert = 0;
        int32_t nummer = qint32(id);
        // Address by ID: the command goes to every module with the ID in the number argument, and
        // the module's address comes back in the same argument.
        const int16_t r = verbindung.Uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, st, wert, nummer);
        // An error, or an answer outside 0..251, is noted and the ID is skipped with status 1.
        if (r != kv::Ok || nummer < 0 || nummer > kv::adresse::Hoechste) {
            notiz(ctx.Text(TextKeinLogger) + kennung::text(id));
            status = 1;
            continue;
        }
        // A logger named both by address and by ID is handled only once.
        if (!adressen.contains(qint16(nummer)))
            adressen << qint16(nummer);
    }
    Notizen senke(notiz);
    std::deque<std::unique_ptr<CliFenster>> fenster;
    for (qint16 adresse : std::as_const(adressen)) {
        // unique_ptr keeps each CliFenster at a fixed place, because the dialog cores hold plain
        // pointers to it.
        auto f = std::make_unique<CliFenster>(ctx, senke, adresse);
        f->adresse = adresse;
        // A logger that does not load is noted, sets status 1 and is left out; the verb still runs
        // on the others.
        if (!f->st.Laden()) {
            notiz(ctx.Text(TextKeinLogger) + QString::number(adresse));
            status = 1;
            continue;
        }
        fenster.push_back(std::move(f));
    }
    // With no logger loaded, no verb runs and the status is already 1: either every ID failed its
    // lookup or every load failed.
    if (!fenster.empty()) {
        int r = 0;
        if (o.verb == QLatin1String("start"))
            r = starten(ctx, o, fenster, aus, notiz);
        else if (o.verb == QLatin1String("stop"))
            r = stoppen(ctx, fenster, aus, notiz);
        else
            r = loeschen(ctx, fenster, aus, notiz);
        // max keeps a 1 from the lookup or loading even when the verb itself succeeded.
        status = std::max(status, r);
    }
    verbindung.SchliesseAnschluss();
    return status;
}

} // namespace

bool istBefehl(const QString &verb)
{
    return verb == QLatin1String("start") || verb == QLatin1String("stop") || verb == QLatin1String("clear");
}

QString befehlsZeilen(const Kontext &ctx)
{
    auto zeile = [](const char *option, const QString &text) {
        // The negative field width pads the option name on the right to 24 characters, so the
        // texts line up in one column.
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    return zeile("start", ctx.Text(TextStart)) + zeile("stop", ctx.Text(TextStopp))
           + zeile("clear", ctx.Text(TextLoeschen));
}

QString hilfeText(const Kontext &ctx, const QString &verb)
{
    auto zeile = [](const char *option, const QString &text) {
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    QString t = QStringLiteral("ostrani-cli %1 (--connection NAME | --port N --converter K) (--address A | --id ID)... "
                               "[options]\n\n")
                    .arg(verb);
    t += ctx.Text(verb == QLatin1String("start") ? TextStart : verb == QLatin1String("stop") ? TextStopp : TextLoeschen)
         + QStringLiteral("\n\n") + ctx.Text(TextOptionen) + QLatin1Char('\n');
    t += zeile("--connection NAME", ctx.Text(TextVerbindung));
    t += zeile("--port N", ctx.Text(TextPort));
    t += zeile("--converter K", ctx.Text(TextKonverter));
    t += zeile("--address A", ctx.Text(TextAdresse));
    t += zeile("--id ID", ctx.Text(TextId));
    // --yes is described per verb: for start it allows a recording logger to be restarted, for
    // clear it confirms the clear; stop lists no --yes.
    if (verb == QLatin1String("start")) {
        t += zeile("--interval TEXT", ctx.Text(TextIntervall));
        t += zeile("--at TIME", ctx.Text(TextUm));
        t += zeile("--now", ctx.Text(TextJetzt));
        t += zeile("--ring", ctx.Text(TextRing));
        t += zeile("--stop-when-full", ctx.Text(TextVoll));
        t += zeile("--yes", ctx.Text(TextNeustart));
    } else if (verb == QLatin1String("clear")) {
        t += zeile("--yes", ctx.Text(TextJa));
    }
    t += zeile("--bus-scenario FILE", ctx.Text(TextSzenario));
    t += zeile("--bus-library PATH", ctx.Text(TextBibliothek));
    t += zeile("--lang de|en|cs|fr", ctx.Text(TextSprache));
    t += zeile("--help", ctx.Text(TextHilfe));
    t += QLatin1Char('\n') + ctx.Text(TextExitStatus) + QLatin1Char('\n');
    return t;
}

int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund)
{
    // The verb is the first argument that is neither an option nor an option's value.
    const int stelle = CliOptionen::verbStelle(argumente, {"--lang", "--bus-scenario", "--bus-library", "--connection",
                                                           "--port", "--converter", "--address", "--id", "--interval",
                                                           "--at"});
    // -1 tells the caller that the arguments hold none of these verbs.
    if (stelle < 0 || !istBefehl(argumente.at(stelle)))
        return -1;
    QStringList rest = argumente;
    const QString verb = rest.takeAt(stelle);
    // The language is set before parsing so that error texts already come in the chosen language.
    CliOptionen::spracheSetzen(rest, ctx);
    const Optionen o = lesen(verb, rest, ctx);
    if (o.hilfe) {
        aus << hilfeText(ctx, verb) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        // Argument errors give exit status 2, with the first error followed by the hint text on
        // the error stream.
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
        return 2;
    }
    return ausfuehren(o, ctx, aus, fehler, schluesselbund);
}

} // namespace aufzeichnungsbefehle
