#include "cli/AufzeichnungsBefehle.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "start/BusAuswahl.h"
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

constexpr int TextLoggerWaehlen = 490, TextJaNoetig = 491, TextKeinLogger = 492, TextSchliessenAus = 494,
              TextNichtGestartet = 495, TextKeineDaten = 496, TextZeichnetNicht = 497;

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

// A logger without a window, as the dialogs see it: nothing unsaved, no menus.
class CliFenster final : public SteuerFenster
{
public:
    CliFenster(Kontext &ctx, BerichtSenke &senke, qint16 adresse) : st(ctx, m, true, &senke) { st.setzeAdresse(adresse); }
    LoggerModell &modell() override { return m; }
    LoggerSteuerung &steuerung() override { return st; }
    QString caption() const override { return st.Caption(); }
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
    int slot = 1;
    for (auto &f : fenster)
        kern.fenster.append({slot++, f.get()});
    kern.Laden();
    if (!o.intervall.isEmpty())
        kern.IntervallGeaendert(o.intervall);
    if (!o.um.isEmpty()) {
        Datum t = 0;
        LeseBefehl::isoZeit(o.um, t);
        kern.StartFeldGeaendert(LoggerStarten::StartDatum, DatumText(ctx, std::floor(t)));
        kern.StartFeldGeaendert(LoggerStarten::StartZeit, UhrzeitText(ctx, t - std::floor(t)));
    }
    if (o.ring >= 0)
        kern.ringspeicher = o.ring == 1;
    kern.Ok();
    int status = 0;
    slot = 1;
    for (auto &f : fenster) {
        const int s = slot++;
        QJsonObject zeile = kopf(*f);
        const LoggerStarten::Ergebnis *e = nullptr;
        for (const LoggerStarten::Ergebnis &x : std::as_const(kern.ergebnisse))
            if (x.slot == s)
                e = &x;
        const bool gestartet = e && e->gestartet;
        zeile[QStringLiteral("started")] = gestartet;
        if (gestartet) {
            zeile[QStringLiteral("interval")] = e->intervall;
            const double versatz = ctx.zeitzone ? ctx.zeitzone->Sommerzeitversatz : 0.0;
            const Datum start = e->startzeit > 0 ? e->startzeit
                                                 : ctx.uhr->jetzt() + versatz + e->verzoegerung / 1440.0;
            zeile[QStringLiteral("start")] = isoOrt(ctx, start);
            zeile[QStringLiteral("ring")] = f->m.LoggerRingMemory;
        } else {
            notiz(f->caption() + QStringLiteral(": ") + ctx.Text(TextNichtGestartet));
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
        zeichnete << (f->m.LoggerAktiv && !f->m.P_LoggerHalted);
    }
    kern.Laden();
    kern.Ok();
    kern.Entladen();
    int status = 0;
    for (size_t i = 0; i < fenster.size(); ++i) {
        CliFenster &f = *fenster[i];
        QJsonObject zeile = kopf(f);
        const bool gestoppt = !f.m.LoggerAktiv || f.m.P_LoggerHalted;
        zeile[QStringLiteral("stopped")] = zeichnete[int(i)] && gestoppt;
        zeile[QStringLiteral("recording")] = !gestoppt;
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
    auto notiz = [&](const QString &text) {
        fehler << eineZeile(text) << Qt::endl;
    };
    // Stop and clear ask nothing; a restart of a recording logger takes --yes.
    CliMeldungen fragen(ctx, o.verb != QLatin1String("start") || o.ja, notiz);
    Ausgabe meldungen(fragen, notiz);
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

    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.anschluss.busBibliothek, o.anschluss.busSzenario);
    if (!auswahl.fehler().isEmpty()) {
        notiz(auswahl.fehler());
        if (!auswahl.bibliothek() || !o.anschluss.busSzenario.isEmpty())
            return 1;
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    CliAnschluss anschluss(ctx, bund);
    if (!anschluss.oeffnen(o.anschluss, verbindung, notiz))
        return 1;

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
    Notizen senke(notiz);
    std::deque<std::unique_ptr<CliFenster>> fenster;
    for (qint16 adresse : std::as_const(adressen)) {
        auto f = std::make_unique<CliFenster>(ctx, senke, adresse);
        f->adresse = adresse;
        if (!f->st.Laden()) {
            notiz(ctx.Text(TextKeinLogger) + QString::number(adresse));
            status = 1;
            continue;
        }
        fenster.push_back(std::move(f));
    }
    if (!fenster.empty()) {
        int r = 0;
        if (o.verb == QLatin1String("start"))
            r = starten(ctx, o, fenster, aus, notiz);
        else if (o.verb == QLatin1String("stop"))
            r = stoppen(ctx, fenster, aus, notiz);
        else
            r = loeschen(ctx, fenster, aus, notiz);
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
