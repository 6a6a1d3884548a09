#include "cli/AutoreadBefehl.h"

#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadLauf.h"
#include "autoread/AutoreadLoggerPipeline.h"
#include "autoread/AutoreadSperre.h"
#include "autoread/AutoreadZugang.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeitzone.h"
#include "bus/BusAuswahl.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/AnschlussEintrag.h"
#include "cli/CliAnschluss.h"
#include "cli/CliFortschritt.h"
#include "cli/CliOptionen.h"
#include "logger/KanalKennung.h"
#include "platform/SystemLocale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace autoreadbefehl {

namespace {

constexpr int TextBeschreibung = 365, TextJob = 366, TextKeinJob = 367, TextGesperrt = 368, TextNichtsFaellig = 369,
              TextListe = 371, TextSchalter = 372;
// Texts shared with the other verbs.
constexpr int TextSzenario = 457, TextBibliothek = 458, TextSprache = 459, TextHilfe = 460,
              TextUnbekannteOption = 462, TextWertFehlt = 463, TextOptionen = 471, TextExitStatus = 474,
              TextHilfeVersuchen = 475;

struct Optionen
{
    QString job;
    bool liste = false;
    bool hilfe = false;
    QString busSzenario, busBibliothek;
    QString fehler;
};

QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

Optionen lesen(const QStringList &argumente, const Kontext &ctx)
{
    Optionen o;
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
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.hilfe = true;
        } else if (name == QLatin1String("--job")) {
            if (holeWert())
                o.job = wert;
        } else if (name == QLatin1String("--list")) {
            o.liste = true;
        } else if (name == QLatin1String("--bus-scenario")) {
            if (holeWert())
                o.busSzenario = wert;
        } else if (name == QLatin1String("--bus-library")) {
            if (holeWert())
                o.busBibliothek = wert;
        } else if (name == QLatin1String("--lang")) {
            if (holeWert() && !CliOptionen::sprachbasis(wert))
                fehler(468, name + QLatin1Char(' ') + wert);
        } else {
            fehler(TextUnbekannteOption, name);
        }
    }
    return o;
}

// Every message box of the run goes to the error stream; nothing is asked.
class Ausgabe final : public Meldungen
{
public:
    explicit Ausgabe(std::function<void(const QString &)> notiz) : m_notiz(std::move(notiz)) {}
    int zeige(const QString &text, int stil, const QString &titel) override
    {
        m_notiz(titel + QStringLiteral(": ") + eineZeile(text));
        return StilleMeldungen().zeige(text, stil, titel);
    }

private:
    std::function<void(const QString &)> m_notiz;
};

// The runner's host on the command line: no windows, no question, the
// connections of the connection list's store, modem lines with their saved
// password only.
class Umgebung final : public AutoreadUmgebung
{
public:
    Umgebung(Kontext &ctx, Schluesselbund *bund, std::function<void(double)> warten,
             std::function<void(const QString &)> notiz)
        : m_ctx(ctx), m_bund(bund), m_warten(std::move(warten)), m_notiz(std::move(notiz))
    {
    }
    QString offeneVerbindung() const override { return m_offen; }
    int16_t verbindungOeffnen(const QString &name, bool &modem) override
    {
        AnschlussEintrag a;
        if (!m_ctx.verbindung || !AnschlussEintrag::lesen(*m_ctx.speicher, name, a))
            return VerbindungUnbekannt;
        modem = a.ConnectionIsRemote;
        // As every command opens a connection of the list (saved passwords only).
        const int16_t r = ListenAnschlussOeffnen(m_ctx, m_bund, *m_ctx.verbindung, a, m_notiz);
        if (r == 0)
            m_offen = name;
        return r;
    }
    void warten(double sekunden) override
    {
        if (m_warten)
            m_warten(sekunden);
        else
            QThread::msleep(static_cast<unsigned long>(sekunden * 1000));
    }

private:
    Kontext &m_ctx;
    Schluesselbund *m_bund;
    std::function<void(double)> m_warten;
    std::function<void(const QString &)> m_notiz;
    QString m_offen;
};

QString iso(Datum d)
{
    return d > 0 ? datum::zuQDateTime(d).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

void auflisten(const AutoreadAuftraege &auftraege, Datum jetzt, QTextStream &aus)
{
    static const char *zyklen[] = {"monthly", "weekly", "daily"};
    for (int i = 0; i < auftraege.Anzahl(); ++i) {
        const AutoreadAuftrag &a = auftraege.auftraege.at(i);
        QJsonObject o;
        o[QStringLiteral("job")] = a.Auftragsname;
        o[QStringLiteral("connection")] = a.Anschluss;
        o[QStringLiteral("cycle")] = QLatin1String(zyklen[std::clamp<int>(a.Zyklus, 0, 2)]);
        if (a.Zyklus != AutoreadAuftrag::Taeglich)
            o[QStringLiteral("day")] = a.ZyklusTag;
        o[QStringLiteral("time")] = datum::zuZeit(a.ZyklusZeit).toString(QStringLiteral("HH:mm:ss"));
        o[QStringLiteral("due")] = auftraege.Faellig(i, jetzt);
        QJsonArray logger;
        Datum naechste = 0;
        for (int j = 0; j < a.logger.size(); ++j) {
            const AutoreadLogger &l = a.logger.at(j);
            const Datum n = auftraege.NaechsteFaelligkeit(i, j);
            naechste = naechste == 0 ? n : std::min(naechste, n);
            QJsonObject x;
            x[QStringLiteral("id")] = kennung::text(l.LoggerID);
            x[QStringLiteral("address")] = l.Loggeradresse;
            x[QStringLiteral("next")] = iso(n);
            x[QStringLiteral("lastValue")] = iso(l.LetzterErfolgreich);
            logger.append(x);
        }
        o[QStringLiteral("next")] = iso(naechste);
        o[QStringLiteral("loggers")] = logger;
        aus << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
}

int ausfuehren(const Optionen &o, Kontext &ctx, QTextStream &aus, QTextStream &fehler, Schluesselbund *bund,
               const std::function<void(double)> &warten)
{
    auto notiz = [&](const QString &text) { fehler << eineZeile(text) << Qt::endl; };
    Ausgabe meldungen(notiz);
    CliFortschritt fortschritt(notiz);
    Einstellungen einstellungen(ctx);
    const LocaleWerte locale = LeseSystemLocale();
    einstellungen.LocaleDateOrder = locale.iDate;
    einstellungen.LocaleDateSeparator = locale.sDate;
    einstellungen.LocaleTimeSeparator = locale.sTime;
    einstellungen.LocaleDecimal = locale.sDecimal;
    // A read-out applies the comment template as the program's does.
    einstellungen.ReadStandardCommentOptions();
    Zeitzone zeitzone(ctx.uhr);
    zeitzone.ZeitzoneLesen();
    struct Zurueck
    {
        Kontext &ctx;
        Kontext vorher;
        ~Zurueck()
        {
            ctx.meldungen = vorher.meldungen;
            ctx.fortschritt = vorher.fortschritt;
            ctx.einstellungen = vorher.einstellungen;
            ctx.zeitzone = vorher.zeitzone;
            ctx.bus = vorher.bus;
            ctx.verbindung = vorher.verbindung;
        }
    } zurueck{ctx, ctx};
    ctx.meldungen = &meldungen;
    ctx.fortschritt = &fortschritt;
    ctx.einstellungen = &einstellungen;
    ctx.zeitzone = &zeitzone;

    AutoreadAuftraege auftraege(ctx);
    const bool gelesen = auftraege.AutoreadLaden();
    const Datum jetzt = ctx.uhr->jetzt();
    if (o.liste) {
        auflisten(auftraege, jetzt, aus);
        return gelesen ? 0 : 1;
    }
    int auftrag = -1;
    if (!o.job.isEmpty()) {
        for (int i = 0; i < auftraege.Anzahl() && auftrag < 0; ++i)
            if (auftraege.auftraege.at(i).Auftragsname == o.job)
                auftrag = i;
        if (auftrag < 0) {
            notiz(ctx.Text(TextKeinJob) + o.job);
            return 1;
        }
    } else {
        bool faellig = false;
        for (int i = 0; i < auftraege.Anzahl(); ++i)
            faellig = faellig || auftraege.Faellig(i, jetzt);
        if (!faellig) {
            notiz(ctx.Text(TextNichtsFaellig));
            return gelesen ? 0 : 1;
        }
    }

    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario);
    if (!auswahl.fehler().isEmpty()) {
        notiz(auswahl.fehler());
        if (!auswahl.bibliothek() || !o.busSzenario.isEmpty())
            return 1;
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;

    // Report lines to the report file and to the output.
    auftraege.mitlesen = [&](const QString &zeile) { aus << zeile << Qt::endl; };
    AutoreadLoggerPipeline pipeline(ctx);
    Umgebung umgebung(ctx, bund, warten, notiz);
    AutoreadLauf lauf(ctx, auftraege, pipeline, umgebung);
    lauf.sperrOrdner = autoreadsperre::standardOrdner();
    bool ok = gelesen;
    if (auftrag >= 0) {
        if (!lauf.auftragAusfuehren(auftrag)) {
            notiz(ctx.Text(TextGesperrt) + o.job);
            ok = false;
        }
    } else {
        lauf.jobRunner();
        if (lauf.gesperrteAuftraege > 0)
            notiz(ctx.Text(TextGesperrt) + QString::number(lauf.gesperrteAuftraege));
    }
    verbindung.SchliesseAnschluss();
    return ok && !lauf.fehler ? 0 : 1;
}

} // namespace

bool istBefehl(const QString &verb)
{
    return verb == QLatin1String("autoread");
}

QString befehlsZeilen(const Kontext &ctx)
{
    return QStringLiteral("  %1 %2\n").arg(QStringLiteral("autoread"), -24).arg(ctx.Text(TextBeschreibung));
}

QString hilfeText(const Kontext &ctx)
{
    auto zeile = [](const char *option, const QString &text) {
        return QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -24).arg(text);
    };
    QString t = QStringLiteral("ostrani-cli autoread [--job NAME | --list] [options]\n\n");
    t += ctx.Text(TextBeschreibung) + QLatin1Char('\n') + ctx.Text(TextSchalter) + QStringLiteral("\n\n");
    t += ctx.Text(TextOptionen) + QLatin1Char('\n');
    t += zeile("--job NAME", ctx.Text(TextJob));
    t += zeile("--list", ctx.Text(TextListe));
    t += zeile("--bus-scenario FILE", ctx.Text(TextSzenario));
    t += zeile("--bus-library PATH", ctx.Text(TextBibliothek));
    t += zeile("--lang de|en|cs|fr", ctx.Text(TextSprache));
    t += zeile("--help", ctx.Text(TextHilfe));
    t += QLatin1Char('\n') + ctx.Text(TextExitStatus) + QLatin1Char('\n');
    return t;
}

int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund, const std::function<void(double)> &warten)
{
    const int stelle = CliOptionen::verbStelle(argumente, {"--lang", "--bus-scenario", "--bus-library", "--job"});
    if (stelle < 0 || !istBefehl(argumente.at(stelle)))
        return -1;
    QStringList rest = argumente;
    rest.takeAt(stelle);
    CliOptionen::spracheSetzen(rest, ctx);
    const Optionen o = lesen(rest, ctx);
    if (o.hilfe) {
        aus << hilfeText(ctx) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(TextHilfeVersuchen) << Qt::endl;
        return 2;
    }
    return ausfuehren(o, ctx, aus, fehler, schluesselbund, warten);
}

} // namespace autoreadbefehl
