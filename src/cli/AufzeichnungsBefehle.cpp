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

constexpr int TextLoggerWaehlen = 490, TextJaNoetig = 491, TextKeinLogger = 492, TextSchliessenAus = 494,
              TextNichtGestartet = 495, TextKeineDaten = 496, TextZeichnetNicht = 497, TextTitelLoeschen = 602;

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
    QString fehler;
};

QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// What the recording verbs read of the command line; the table has checked each value.
Optionen lesen(const CliOptionen &c, const Kontext &ctx)
{
    using optionen::Id;
    Optionen o;
    o.verb = c.befehl;
    o.anschluss = c;
    const Aufruf &a = c.aufruf;
    for (const QString &adresse : a.alle(Id::Adresse))
        o.adressen << qint16(adresse.trimmed().toInt());
    for (const QString &id : a.alle(Id::Kennung))
        if (const quint32 wert = id.trimmed().toUInt(nullptr, 16); wert != 0)
            o.ids << wert;   // "01200101" -> 0x01200101
    o.intervall = a.wert(Id::Intervall);
    o.um = a.wert(Id::Um);
    o.jetzt = a.hat(Id::Jetzt);
    if (a.hat(Id::Ring) || a.hat(Id::StoppVoll))
        o.ring = a.hat(Id::Ring) ? 1 : 0;
    o.ja = c.ja;
    auto fehler = [&](int text, const QString &was) {
        if (o.fehler.isEmpty())
            o.fehler = ctx.Text(text) + was;
    };
    if (o.adressen.isEmpty() && o.ids.isEmpty())
        fehler(TextLoggerWaehlen, QString());
    else if (a.hat(Id::Ring) && a.hat(Id::StoppVoll))
        fehler(TextSchliessenAus, QStringLiteral("--ring --stop-when-full"));
    else if (o.jetzt && !o.um.isEmpty())
        fehler(TextSchliessenAus, QStringLiteral("--at --now"));
    else if (o.verb == QLatin1String("clear") && !o.ja)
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

int versuchen(const CliOptionen &c, Kontext &ctx, QTextStream &aus, QTextStream &fehler, Schluesselbund *schluesselbund)
{
    if (!istBefehl(c.befehl))
        return -1;
    const Optionen o = lesen(c, ctx);
    if (!o.fehler.isEmpty())
        return CliOptionen::falscherAufruf(ctx, fehler, o.fehler);
    return ausfuehren(o, ctx, aus, fehler, schluesselbund);
}

} // namespace aufzeichnungsbefehle
