#include "cli/AufzeichnungsBefehle.h"

#include "ablauf/LoeschAblauf.h"
#include "ablauf/StartAblauf.h"
#include "ablauf/StoppAblauf.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Eingabepruefung.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "cli/CliLauf.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "cli/LeseBefehl.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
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

constexpr int TextStart = 480, TextStopp = 481, TextLoeschen = 482, TextAdresse = 483, TextId = 484,
              TextIntervall = 485, TextUm = 486, TextJetzt = 487, TextRing = 488, TextVoll = 489,
              TextLoggerWaehlen = 490, TextJaNoetig = 491, TextKeinLogger = 492, TextJa = 493,
              TextSchliessenAus = 494, TextNichtGestartet = 495, TextKeineDaten = 496, TextZeichnetNicht = 497,
              TextNeustart = 498, TextTitelLoeschen = 602;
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
    QString fehler;
};

QString eineZeile(const QString &text)
{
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
            if (zahl(0, 9, z) && z != 0 && z != 1 && z != 6 && z != 7 && z != 9)
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
            else
                o.anschluss.konverter = z;
        } else if (name == QLatin1String("--address")) {
            if (zahl(0, kv::adresse::Hoechste, z))
                o.adressen << qint16(z);
        } else if (name == QLatin1String("--id")) {
            quint32 id = 0;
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
            if (holeWert() && !CliOptionen::sprachbasis(wert))
                fehler(TextUngueltig, name + QLatin1Char(' ') + wert);
        } else if (name == QLatin1String("--yes")) {
            o.ja = true;
        } else if (start && name == QLatin1String("--interval")) {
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
    if (o.hilfe || !o.fehler.isEmpty())
        return o;
    const CliOptionen &a = o.anschluss;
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
        if (mb::knoepfe(stil) == mb::OkOnly)
            m_notiz(titel + QStringLiteral(": ") + eineZeile(text));
        return m_fragen.zeige(text, stil, titel);
    }

private:
    CliMeldungen &m_fragen;
    std::function<void(const QString &)> m_notiz;
};

QString isoOrt(Kontext &ctx, Datum normalzeit)
{
    const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(normalzeit) : normalzeit;
    return datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A logger the command works on: its session and the address it was given by.
struct Logger
{
    qint16 adresse = 0;
    LoggerSitzung *sitzung = nullptr;
};

QJsonObject kopf(const Logger &l)
{
    QJsonObject o;
    o[QStringLiteral("address")] = l.adresse;
    o[QStringLiteral("id")] = kennung::text(l.sitzung->modell().ID);
    return o;
}

QVector<LoggerSitzung *> sitzungen(const QList<Logger> &logger)
{
    QVector<LoggerSitzung *> v;
    for (const Logger &l : logger)
        v.append(l.sitzung);
    return v;
}

int starten(Kontext &ctx, const Optionen &o, const QList<Logger> &logger, QTextStream &aus,
            const std::function<void(const QString &)> &notiz)
{
    StartAblauf start(ctx);
    // The interval: the option, else the first logger's, else 15 minutes.
    const LoggerModell &erster = logger.first().sitzung->modell();
    start.sekunden = !o.intervall.isEmpty() ? ZyklusAusText(o.intervall)
                     : erster.P_Zykluszeit > 0 ? erster.P_Zykluszeit
                                               : 900;
    start.ringspeicher = o.ring >= 0 ? o.ring == 1 : erster.LoggerRingMemory;
    bool gueltig = true;
    if (!o.um.isEmpty()) {
        Datum t = 0;
        LeseBefehl::isoZeit(o.um, t);
        // The start dialog's check of its start fields (the minute counts).
        Zeitfeld zeit{UhrzeitText(ctx, t - std::floor(t)), true, {}}, tag{DatumText(ctx, std::floor(t)), true, {}};
        const int code = PruefeZeitfeld(ctx, zeit, tag);
        if (code > 0) {
            ctx.ZeigeMeldung(ctx.Text(code), mb::Exclamation, produkt::Name);
            gueltig = false;
        }
        start.startzeit = t;
    }
    if (gueltig)
        start.ausfuehren(sitzungen(logger));
    int status = 0;
    for (const Logger &l : logger) {
        QJsonObject zeile = kopf(l);
        const StartAblauf::Ergebnis *e = nullptr;
        for (const StartAblauf::Ergebnis &x : std::as_const(start.ergebnisse))
            if (x.sitzung == l.sitzung)
                e = &x;
        const bool gestartet = e && e->gestartet;
        zeile[QStringLiteral("started")] = gestartet;
        if (gestartet) {
            zeile[QStringLiteral("interval")] = e->intervall;
            const double versatz = ctx.zeitzone ? ctx.zeitzone->Sommerzeitversatz : 0.0;
            const Datum beginn = e->startzeit > 0 ? e->startzeit
                                                  : ctx.uhr->jetzt() + versatz + e->verzoegerung / 1440.0;
            zeile[QStringLiteral("start")] = isoOrt(ctx, beginn);
            zeile[QStringLiteral("ring")] = l.sitzung->modell().LoggerRingMemory;
        } else {
            notiz(l.sitzung->titel() + QStringLiteral(": ") + ctx.Text(TextNichtGestartet));
            status = 1;
        }
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int stoppen(Kontext &ctx, const QList<Logger> &logger, QTextStream &aus,
            const std::function<void(const QString &)> &notiz)
{
    // The stop dialog's list: the live loggers that record.
    QVector<LoggerSitzung *> zeichnen;
    QList<bool> zeichnete;
    for (const Logger &l : logger) {
        const LoggerModell &m = l.sitzung->modell();
        const bool aktiv = m.LoggerAktiv && !m.P_LoggerHalted;
        zeichnete << aktiv;
        if (aktiv)
            zeichnen.append(l.sitzung);
    }
    StoppAblauf stopp(ctx);
    stopp.einzeln = logger.size() == 1 && zeichnen.size() == 1;
    stopp.ausfuehren(zeichnen);
    int status = 0;
    for (qsizetype i = 0; i < logger.size(); ++i) {
        const Logger &l = logger[i];
        const LoggerModell &m = l.sitzung->modell();
        QJsonObject zeile = kopf(l);
        const bool gestoppt = !m.LoggerAktiv || m.P_LoggerHalted;
        zeile[QStringLiteral("stopped")] = zeichnete[i] && gestoppt;
        zeile[QStringLiteral("recording")] = !gestoppt;
        if (!zeichnete[i])
            notiz(l.sitzung->titel() + QStringLiteral(": ") + ctx.Text(TextZeichnetNicht));
        else if (!gestoppt)
            status = 1;
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int loeschen(Kontext &ctx, const QList<Logger> &logger, QTextStream &aus,
             const std::function<void(const QString &)> &notiz)
{
    // The clear dialog's list: the loggers that hold data.
    QVector<LoeschAblauf::Posten> posten;
    for (const Logger &l : logger)
        if (l.sitzung->modell().LoggerHasData())
            posten.append({l.sitzung, true});
    LoeschAblauf loeschen(ctx);
    loeschen.titel = ctx.Text(TextTitelLoeschen);
    if (!posten.isEmpty())
        loeschen.ausfuehren(posten);
    const int status = loeschen.fehler ? 1 : 0;
    for (const Logger &l : logger) {
        QJsonObject zeile = kopf(l);
        bool gelistet = false;
        for (const LoeschAblauf::Posten &p : std::as_const(posten))
            gelistet = gelistet || p.sitzung == l.sitzung;
        zeile[QStringLiteral("cleared")] = loeschen.geloescht.contains(l.sitzung);
        zeile[QStringLiteral("records")] = l.sitzung->modell().P_Datensaetze;
        if (!gelistet)
            notiz(l.sitzung->titel() + QStringLiteral(": ") + ctx.Text(TextKeineDaten));
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}

int ausfuehren(const Optionen &o, Kontext &programm, QTextStream &aus, QTextStream &fehler, Schluesselbund *bund)
{
    auto notiz = [&](const QString &text) {
        fehler << eineZeile(text) << Qt::endl;
    };
    // Stop and clear ask nothing; a restart of a recording logger takes --yes.
    CliMeldungen fragen(programm, o.verb != QLatin1String("start") || o.ja, notiz);
    Ausgabe meldungen(fragen, notiz);
    CliLauf lauf(programm, bund, notiz, meldungen);
    Kontext &ctx = lauf.ctx;
    const LocaleWerte locale = LeseSystemLocale();
    lauf.einstellungen.LocaleDateOrder = locale.iDate;
    lauf.einstellungen.LocaleDateSeparator = locale.sDate;
    lauf.einstellungen.LocaleTimeSeparator = locale.sTime;
    lauf.einstellungen.LocaleDecimal = locale.sDecimal;
    if (!lauf.verbinden(o.anschluss))
        return 1;
    BusVerbindung &verbindung = lauf.verbindung();

    // The loggers chosen: by address, or by ID through the bus.
    int status = 0;
    QList<qint16> adressen = o.adressen;
    for (quint32 id : o.ids) {
        int16_t st = 0;
        double wert = 0;
        int32_t nummer = qint32(id);
        const int16_t r = verbindung.Uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, st, wert, nummer);
        if (r != kv::Ok || nummer < 0 || nummer > kv::adresse::Hoechste) {
            notiz(ctx.Text(TextKeinLogger) + kennung::text(id));
            status = 1;
            continue;
        }
        if (!adressen.contains(qint16(nummer)))
            adressen << qint16(nummer);
    }
    // Each a silent session of the run's workspace; what it would have shown goes to the error stream.
    Notizen senke(notiz);
    QList<Logger> logger;
    for (qint16 adresse : std::as_const(adressen)) {
        const int slot = lauf.arbeit.loggerOeffnen(QString(), adresse, true, &senke);
        LoggerSitzung *s = lauf.arbeit.logger(slot);
        if (!s) {
            notiz(ctx.Text(TextKeinLogger) + QString::number(adresse));
            status = 1;
            continue;
        }
        s->setzeTitel(s->steuerung().Caption());
        logger.append({adresse, s});
    }
    if (!logger.isEmpty()) {
        int r = 0;
        if (o.verb == QLatin1String("start"))
            r = starten(ctx, o, logger, aus, notiz);
        else if (o.verb == QLatin1String("stop"))
            r = stoppen(ctx, logger, aus, notiz);
        else
            r = loeschen(ctx, logger, aus, notiz);
        status = std::max(status, r);
    }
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
    if (stelle < 0 || !istBefehl(argumente.at(stelle)))
        return -1;
    QStringList rest = argumente;
    const QString verb = rest.takeAt(stelle);
    CliOptionen::spracheSetzen(rest, ctx);
    const Optionen o = lesen(verb, rest, ctx);
    if (o.hilfe) {
        aus << hilfeText(ctx, verb) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
        return 2;
    }
    return ausfuehren(o, ctx, aus, fehler, schluesselbund);
}

} // namespace aufzeichnungsbefehle
