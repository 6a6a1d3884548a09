/*
 * Runs the autoread verb. It reads the job name and list switch from the parsed command line and
 * loads the job store. It then prints each job as one compact JSON line, runs the named job, or
 * hands the whole store to the runner when at least one job is due. ausfuehren puts local message,
 * progress, settings and time-zone objects into the shared Kontext, and later a bus library and
 * connection. A guard puts the caller's pointers back on every return. Umgebung opens connections
 * from the stored connection list, and every message becomes one line on the error stream. Exit
 * status is 0 only when the store was read and the run set no failure.
 */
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
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/AnschlussEintrag.h"
#include "cli/CliAnschluss.h"
#include "cli/CliFortschritt.h"
#include "cli/CliOptionen.h"
#include "logger/KanalKennung.h"
#include "platform/SystemLocale.h"
#include "start/BusAuswahl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace autoreadbefehl {

namespace {

// Indices passed to ctx.Text for the three messages written below: unknown job name, job held
// back, nothing due.
constexpr int TextKeinJob = 367, TextGesperrt = 368, TextNichtsFaellig = 369;

struct Optionen
{
    QString job;
    bool liste = false;
    QString busSzenario, busBibliothek;
};

// Turns line breaks into spaces and collapses whitespace so a multi-line message fits one
// error-stream line, e.g. "a\n  b" becomes "a b".
QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// What the verb reads of the command line; the table has checked each value.
Optionen lesen(const CliOptionen &c)
{
    Optionen o;
    o.job = c.aufruf.wert(optionen::Id::Auftrag);
    o.liste = c.aufruf.hat(optionen::Id::Liste);
    o.busSzenario = c.busSzenario;
    o.busBibliothek = c.busBibliothek;
    return o;
}

// Every message box of the run goes to the error stream; nothing is asked.
class Ausgabe final : public Meldungen
{
public:
    // m_notiz is the error-stream writer of ausfuehren, so each box becomes one line there.
    explicit Ausgabe(std::function<void(const QString &)> notiz) : m_notiz(std::move(notiz)) {}
    // Writes "title: text", then lets StilleMeldungen return the answer, so a question never waits
    // for input.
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
    // Name of the last connection whose open returned 0; nothing here clears it.
    QString offeneVerbindung() const override { return m_offen; }
    // Returns VerbindungUnbekannt when no bus connection is installed in the context or the store
    // has no entry under that name. modem is set from the entry before the open is tried, so it
    // holds even when opening fails.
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
    // Without a waiting function it blocks the thread; seconds become whole milliseconds, e.g. 1.5
    // gives 1500 ms.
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

// A Datum of 0 or less means none and gives an empty string, so JSON fields stay present but
// empty.
QString iso(Datum d)
{
    return d > 0 ? datum::zuQDateTime(d).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

// Writes one compact JSON line per job, with its schedule, whether it is due at jetzt, and each
// logger's next and last successful times.
void auflisten(const AutoreadAuftraege &auftraege, Datum jetzt, QTextStream &aus)
{
    // The index is clamped to 0..2, so an out-of-range cycle lists as "monthly" or "daily" instead
    // of reading past the array.
    static const char *zyklen[] = {"monthly", "weekly", "daily"};
    for (int i = 0; i < auftraege.Anzahl(); ++i) {
        const AutoreadAuftrag &a = auftraege.auftraege.at(i);
        QJsonObject o;
        o[QStringLiteral("job")] = a.Auftragsname;
        o[QStringLiteral("connection")] = a.Anschluss;
        o[QStringLiteral("cycle")] = QLatin1String(zyklen[std::clamp<int>(a.Zyklus, 0, 2)]);
        // Daily jobs carry no "day" field.
        if (a.Zyklus != AutoreadAuftrag::Taeglich)
            o[QStringLiteral("day")] = a.ZyklusTag;
        o[QStringLiteral("time")] = datum::zuZeit(a.ZyklusZeit).toString(QStringLiteral("HH:mm:ss"));
        o[QStringLiteral("due")] = auftraege.Faellig(i, jetzt);
        QJsonArray logger;
        // The job's "next" is the earliest of its loggers' next due times, with 0 as the empty
        // seed. Loggers due at 10:00 and 08:00 give 08:00; a job with no loggers gives an empty
        // string.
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
               const std::function<void(double)> &warten, const Drucker &drucker)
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
    // vorher copies the whole context before the swaps. Declared after the locals it points at,
    // the guard is destroyed before them, so the six pointers are restored before those objects go
    // away.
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
    // The load result is kept rather than acted on at once: a partly read store is still listed or
    // run, and only the exit status becomes 1.
    const bool gelesen = auftraege.AutoreadLaden();
    const Datum jetzt = ctx.uhr->jetzt();
    if (o.liste) {
        auflisten(auftraege, jetzt, aus);
        return gelesen ? 0 : 1;
    }
    int auftrag = -1;
    // Exact, case-sensitive name match; the first job with that name wins.
    if (!o.job.isEmpty()) {
        for (int i = 0; i < auftraege.Anzahl() && auftrag < 0; ++i)
            if (auftraege.auftraege.at(i).Auftragsname == o.job)
                auftrag = i;
        if (auftrag < 0) {
            notiz(ctx.Text(TextKeinJob) + o.job);
            return 1;
        }
    } else {
        // Without a name, no bus is chosen and nothing connects unless at least one job is due
        // now; nothing due is a success when the store was read.
        bool faellig = false;
        for (int i = 0; i < auftraege.Anzahl(); ++i)
            faellig = faellig || auftraege.Faellig(i, jetzt);
        if (!faellig) {
            notiz(ctx.Text(TextNichtsFaellig));
            return gelesen ? 0 : 1;
        }
    }

    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario,
                                            BusAuswahl::Ersatz::NichtFuerOption);
    if (!auswahl.fehler().isEmpty()) {
        notiz(auswahl.fehler());
        // A bus-choice message is fatal only when no library came back or a scenario was asked
        // for; otherwise the run goes on with the returned library.
        if (!auswahl.bibliothek() || !o.busSzenario.isEmpty())
            return 1;
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;

    // Report lines to the report file and to the output.
    auftraege.mitlesen = [&](const QString &zeile) { aus << zeile << Qt::endl; };
    AutoreadLoggerPipeline pipeline(ctx);
    pipeline.drucker = drucker;
    Umgebung umgebung(ctx, bund, warten, notiz);
    AutoreadLauf lauf(ctx, auftraege, pipeline, umgebung);
    lauf.sperrOrdner = autoreadsperre::standardOrdner();
    bool ok = gelesen;
    // A named job runs whatever its schedule; a false result is reported with the job name and
    // fails the exit status.
    if (auftrag >= 0) {
        if (!lauf.auftragAusfuehren(auftrag)) {
            notiz(ctx.Text(TextGesperrt) + o.job);
            ok = false;
        }
    } else {
        // Held-back jobs are counted and reported, but they do not change the exit status.
        lauf.jobRunner();
        if (lauf.gesperrteAuftraege > 0)
            notiz(ctx.Text(TextGesperrt) + QString::number(lauf.gesperrteAuftraege));
    }
    // The connection is closed before returning, whichever path the run took.
    verbindung.SchliesseAnschluss();
    return ok && !lauf.fehler ? 0 : 1;
}

} // namespace

bool istBefehl(const QString &verb)
{
    return verb == QLatin1String("autoread");
}

// Returning -1 for any other verb lets the caller try the next verb's handler.
int versuchen(const CliOptionen &c, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund, const std::function<void(double)> &warten, const Drucker &drucker)
{
    if (!istBefehl(c.befehl))
        return -1;
    return ausfuehren(lesen(c), ctx, aus, fehler, schluesselbund, warten, drucker);
}

} // namespace autoreadbefehl
