/*
 * Runs Autoread jobs against the bus connection and records the outcome for each logger. jobRunner
 * (each due job on a tick) and auftragAusfuehren (one job by hand) reset the counters, run auftrag
 * and then reopen a connection that the run closed; the Abschluss guard clears the running flag
 * and the display however they end. auftrag takes the job's lock when a lock folder is set, asks
 * the user or yields through vorbereiten, and connects through verbinden. logger then checks each
 * logger's ID, opens a session and picks the range, and ausgeben saves, exports and prints. While
 * jobs run, outcomes go into the report as text and the dates are stored per logger through
 * merken.
 */
#include "autoread/AutoreadLauf.h"

#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadDateien.h"
#include "autoread/AutoreadSperre.h"
#include "autoread/AutoreadTexte.h"
#include "autoread/AutoreadZugang.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

constexpr int TextAutoread = 24, TextExportdatei = 317, TextNichtGedruckt = 725, TextUnvollstaendig = 803,
              TextFrage = 816, TextVerschieben = 817, TextAuslesenVon = 880, TextVersuch = 881,
              TextAbgebrochen = 882, TextNichtGespeichert = 883, TextErfolg = 884, TextNichtGelesen = 885,
              TextLeseabbruch = 886;

// What a silent logger would have shown goes into the report, under the logger.
class Berichtsenke final : public BerichtSenke
{
public:
    Berichtsenke(AutoreadAuftraege &auftraege, QString praefix) : m_auftraege(auftraege), m_praefix(std::move(praefix)) {}
    void melde(const QString &titel, const QString &text) override
    {
        // Each line starts with the logger prefix of the run.
        m_auftraege.Berichten(m_praefix + titel + QStringLiteral(": ") + text);
    }

private:
    AutoreadAuftraege &m_auftraege;
    QString m_praefix;
};

} // namespace

AutoreadLauf::AutoreadLauf(Kontext &ctx, AutoreadAuftraege &auftraege, AutoreadLoggerZugang &zugang,
                           AutoreadUmgebung &umgebung)
    : m_ctx(ctx), m_auftraege(auftraege), m_zugang(zugang), m_umgebung(umgebung)
{
}

// ---------------------------------------------------------------- helpers

Datum AutoreadLauf::jetzt() const
{
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

Datum AutoreadLauf::zuNormalzeit(Datum t) const
{
    // Without a time zone, both conversions return the value unchanged.
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuNormalzeit(t) : t;
}

Datum AutoreadLauf::zuOrtszeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t;
}

QString AutoreadLauf::zeitText(Datum d) const
{
    return DatumText(m_ctx, d) + QLatin1Char(' ') + UhrzeitText(m_ctx, d);
}

void AutoreadLauf::berichte(const QString &text)
{
    m_auftraege.Berichten(text);
}

void AutoreadLauf::merken(Datum letzter, Datum erfolgreich, int i, int j, const QString &praefix)
{
    // Nothing is shown during a run: a store that refuses goes into the report.
    if (const SpeicherFehler f = m_auftraege.AutoreadMerken(letzter, erfolgreich, i, j))
        berichte(praefix + m_ctx.FehlerWort() + QString::number(f.nummer) + QStringLiteral(": ") + f.beschreibung);
}

void AutoreadLauf::laufBeginnen()
{
    // Jobs on one tick share one run start: the flag and the display are set once, by the first
    // job that gets past its lock.
    if (m_laufBegonnen)
        return;
    m_laufBegonnen = true;
    m_ctx.flags.AutoreadLaeuft = true;
    m_umgebung.laufAnzeigen(true);
}

// ---------------------------------------------------------------- entry points

namespace {

// The closing step of every run, however it ends.
struct Abschluss
{
    Kontext &ctx;
    AutoreadUmgebung &umgebung;
    bool &begonnen;
    ~Abschluss()
    {
        // A run in which no job began (nothing due, or every job locked) leaves the flag and the
        // display as they were.
        if (!begonnen)
            return;
        begonnen = false;
        ctx.flags.AutoreadLaeuft = false;
        umgebung.laufAnzeigen(false);
    }
};

} // namespace

void AutoreadLauf::jobRunner()
{
    const BesetztFlags &f = m_ctx.flags;
    // The whole tick is skipped while a run, one of these dialogs or a load is busy; the counters
    // then keep their last values.
    if (f.AutoreadLaeuft || f.LeseDialogAktiv || f.VerbindenDialogAktiv || f.LoggerFensterLaedt || f.AnsichtLaedt)
        return;
    faelligeAuftraege = gelaufeneAuftraege = gesperrteAuftraege = 0;
    fehler = false;
    m_ende = false;
    m_vorherigeVerbindung.clear();
    // Permission the user gave on an earlier tick that had to stop in vorbereiten carries over
    // once and is consumed here.
    m_freigegeben = m_weiterFreigegeben;
    m_weiterFreigegeben = false;
    // Declared before the try block, so its destructor also runs after an exception and after
    // wiederVerbinden.
    Abschluss abschluss{m_ctx, m_umgebung, m_laufBegonnen};
    try {
        // m_ende stops the loop once the user postpones or vorbereiten yields; the remaining due
        // jobs wait for a later tick.
        for (int i = 0; i < m_auftraege.Anzahl() && !m_ende; ++i) {
            if (!m_auftraege.Faellig(i, jetzt()))
                continue;
            ++faelligeAuftraege;
            auftrag(i, false);
        }
        // Runs even after m_ende, so a connection closed for a job is reopened.
        wiederVerbinden();
    } catch (const std::exception &e) {
        fehler = true;
        // Any std::exception ends the tick; the remaining jobs of this tick are skipped.
        berichte(m_ctx.FehlerWort() + QStringLiteral("0: ") + QString::fromLocal8Bit(e.what()));
    }
    // Permission lasts one tick; only m_weiterFreigegeben passes it on to the next.
    m_freigegeben = false;
}

bool AutoreadLauf::auftragAusfuehren(int i)
{
    // The counters are reset before the checks, so a refused call leaves them at zero.
    faelligeAuftraege = gelaufeneAuftraege = gesperrteAuftraege = 0;
    fehler = false;
    if (m_ctx.flags.AutoreadLaeuft || i < 0 || i >= m_auftraege.Anzahl())
        return false;
    m_ende = false;
    m_vorherigeVerbindung.clear();
    // A run by hand starts without permission and discards any permission carried over from a
    // stopped tick.
    m_freigegeben = m_weiterFreigegeben = false;
    Abschluss abschluss{m_ctx, m_umgebung, m_laufBegonnen};
    try {
        auftrag(i, true);
        wiederVerbinden();
    } catch (const std::exception &e) {
        fehler = true;
        berichte(m_ctx.FehlerWort() + QStringLiteral("0: ") + QString::fromLocal8Bit(e.what()));
    }
    // False for a refused call or a locked job; read and connection errors still return true and
    // show only in fehler.
    return gesperrteAuftraege == 0;
}

// ---------------------------------------------------------------- one job

AutoreadLauf::Ergebnis AutoreadLauf::vorbereiten()
{
    // The user is asked before a job interrupts the start-up or a connection in use.
    if (!m_freigegeben && (m_umgebung.startVerzoegerungLaeuft() || m_umgebung.verbindungInBenutzung())) {
        // If the user declines, the time of postponing is recorded and the tick ends with no
        // further job. If the user accepts, the start-up delay ends and the permission lasts for
        // the rest of this run.
        if (!m_umgebung.fragen(m_ctx.Text(TextFrage) + QLatin1Char('\n') + m_ctx.Text(TextVerschieben))) {
            m_auftraege.AutoreadVerschobenSeit = jetzt();
            m_ende = true;
            return Ergebnis::Ende;
        }
        m_freigegeben = true;
        m_umgebung.startVerzoegerungBeenden();
        m_auftraege.AutoreadVerschobenSeit = 0;
    }
    // A read-out of the user's is cancelled; the job follows on a later tick.
    if (m_ctx.flags.AuslesenAktiv) {
        if (m_ctx.fortschritt)
            m_ctx.fortschritt->setzeCancel(true);
        m_weiterFreigegeben = m_freigegeben;
        m_ende = true;
        return Ergebnis::Ende;
    }
    // Open dialogs are rejected; their loops end after this tick, and the job
    // runs on a later one.
    if (m_umgebung.dialogeSchliessen()) {
        m_weiterFreigegeben = m_freigegeben;
        m_ende = true;
        return Ergebnis::Ende;
    }
    return Ergebnis::Weiter;
}

AutoreadLauf::Ergebnis AutoreadLauf::auftrag(int i, bool erzwungen)
{
    // The other process (program or command line) may run this job: it holds
    // the lock, and the dates it has stored count.
    std::unique_ptr<QLockFile> sperre;
    // Without a lock folder no lock is taken, and the dates held in memory are used as they are.
    if (!sperrOrdner.isEmpty()) {
        sperre = autoreadsperre::versuchen(sperrOrdner, m_auftraege.auftraege.at(i).Auftragsname);
        if (!sperre) {
            // A job locked by the other process is counted and skipped, and the remaining jobs
            // still run.
            ++gesperrteAuftraege;
            return Ergebnis::Weiter;
        }
        // Under the lock, the job's dates are read again from the store. The job is skipped if
        // that fails, or if it is no longer due (for example because the other process ran it); a
        // run by hand ignores whether it is due.
        if (!m_auftraege.DatenNeuLesen(i) || (!erzwungen && !m_auftraege.Faellig(i, jetzt())))
            return Ergebnis::Weiter;
    }

    // The run starts only after the lock is taken, so a tick whose jobs are all locked shows
    // nothing.
    laufBeginnen();
    if (vorbereiten() == Ergebnis::Ende)
        return Ergebnis::Ende;
    ++gelaufeneAuftraege;

    const AutoreadAuftrag a = m_auftraege.auftraege.at(i);
    const QString praefix =
        m_ctx.Text(TextAuslesenVon) + QLatin1Char(' ') + AutoreadAuftraege::OhneSteuerzeichen(a.Auftragsname)
        + QStringLiteral(": ");

    // A connection under another name is closed first and reopened at the end.
    BusVerbindung *v = m_ctx.verbindung;
    // Without a bus connection the job counts as run, but nothing is read and no logger's dates
    // change.
    if (!v) {
        fehler = true;
        berichte(praefix + m_ctx.Text(TextAbgebrochen));
        return Ergebnis::Weiter;
    }
    bool wiederverwendet = false;
    if (v->AnschlussOffen) {
        const QString offen = m_umgebung.offeneVerbindung();
        // A connection that is already open under the job's own name is reused and left open
        // afterwards.
        if (offen == a.Anschluss) {
            wiederverwendet = true;
        } else {
            // Only the first connection closed in a run is remembered, and wiederVerbinden reopens
            // that one.
            if (m_vorherigeVerbindung.isEmpty()) {
                m_vorherigeVerbindung = offen;
                m_vorherModem = v->FernverbindungOffen;
            }
            v->SchliesseAnschluss();
            m_umgebung.warten(5);
        }
    }
    // When connecting fails, verbinden has already reported it and moved the schedules on, and no
    // logger is read.
    if (!wiederverwendet && !verbinden(i, praefix))
        return Ergebnis::Weiter;

    for (int j = 0; j < a.logger.size(); ++j) {
        // Once the connection is closed, the job's remaining loggers are not read, and their dates
        // stay as they are.
        if (!v->AnschlussOffen)
            break;
        logger(i, j, erzwungen, praefix);
    }

    // Only a connection this job opened is closed.
    if (!wiederverwendet)
        v->SchliesseAnschluss();
    return Ergebnis::Weiter;
}

bool AutoreadLauf::verbinden(int i, const QString &praefix)
{
    const AutoreadAuftrag &a = m_auftraege.auftraege.at(i);
    BusVerbindung &v = *m_ctx.verbindung;
    // Up to three tries; between them the wait is 20 for a modem and 10 otherwise, with no wait
    // after the last try.
    for (int versuch = 1; versuch <= 3; ++versuch) {
        bool modem = false;
        const int16_t r = m_umgebung.verbindungOeffnen(a.Anschluss, modem);
        if (r == 0) {
            // Success clears the busy note, so a later busy port is reported again.
            m_besetztGemeldet.remove(a.Auftragsname);
            return true;
        }
        if (r == AutoreadUmgebung::VerbindungUnbekannt) {
            berichte(praefix + m_ctx.Text(text::VerbindungUnbekannt) + AutoreadAuftraege::OhneSteuerzeichen(a.Anschluss));
            // An unknown connection name is not retried; it goes straight to the abort report and
            // the schedule move.
            break;
        }
        if (r == kv::PortBesetzt) {
            // Held by another process: the job stays due and is tried at the
            // next tick; reported once, not on every tick.
            fehler = true;
            if (!m_besetztGemeldet.contains(a.Auftragsname)) {
                m_besetztGemeldet.insert(a.Auftragsname);
                berichte(praefix + v.BusFehlerText(r) + QLatin1Char(' ') + m_ctx.Text(text::PortBesetzt));
            }
            return false;
        }
        v.SchliesseAnschluss();
        // Every other code closes the port and reports the try number; the bus error text is added
        // only when no modem is used.
        berichte(praefix + QString::number(versuch) + QLatin1Char(' ')
                 + (modem ? QString() : v.BusFehlerText(r) + QLatin1Char(' ')) + m_ctx.Text(TextVersuch));
        if (versuch < 3)
            m_umgebung.warten(modem ? 20 : 10);
    }
    fehler = true;
    berichte(praefix + m_ctx.Text(TextAbgebrochen));
    // Every logger moves on to its next due time; its success time stays.
    const Datum n = jetzt();
    // Each logger whose next due time has passed gets that due time as its last run; a logger not
    // yet due keeps its dates.
    for (int j = 0; j < a.logger.size(); ++j) {
        const Datum naechste = m_auftraege.NaechsteFaelligkeit(i, j);
        if (n >= naechste)
            merken(naechste, a.logger.at(j).LetzterErfolgreich, i, j, praefix);
    }
    return false;
}

void AutoreadLauf::logger(int i, int j, bool erzwungen, const QString &praefix)
{
    const AutoreadAuftrag &a = m_auftraege.auftraege.at(i);
    const AutoreadLogger l = a.logger.at(j);
    const Datum naechste = m_auftraege.NaechsteFaelligkeit(i, j);
    const bool faellig = jetzt() >= naechste;
    // A logger whose own next due time is still ahead waits for it (a job
    // is due as soon as one of its loggers is); a run by hand reads it up to
    // the present and leaves its schedule alone.
    if (!faellig && !erzwungen)
        return;
    // When due, the nominal time is the scheduled due time and becomes the last run. A run by hand
    // before that reads up to now and keeps the old last run, so the schedule does not change.
    const Datum nominal = faellig ? naechste : jetzt();
    const Datum neuerLetzter = faellig ? naechste : l.Letzter;
    // The report prefix: job, connection and logger ID, with a backslash between the connection
    // and the ID.
    const QString lp = praefix + AutoreadAuftraege::OhneSteuerzeichen(a.Anschluss) + QLatin1Char('\\')
                       + kennung::text(l.LoggerID) + QStringLiteral(": ");
    BusVerbindung &v = *m_ctx.verbindung;

    // The logger at the stored address must be the stored one.
    m_umgebung.warten(0.2);
    int16_t status = 0;
    double wert = 0;
    int32_t id = 0;
    // Asks the stored address for its ID; a negative result is a bus error.
    const int16_t r = v.Uebertragen(l.Loggeradresse, kv::befehl::IdNummer, status, wert, id);
    if (r < 0) {
        fehler = true;
        berichte(lp + v.BusFehlerText(r));
        // After this failure, and the other ones that store jetzt(), the last run becomes the
        // present time instead of the due time.
        merken(jetzt(), l.LetzterErfolgreich, i, j, lp);
        return;
    }
    if (quint32(id) != l.LoggerID) {
        fehler = true;
        berichte(lp + m_ctx.Text(text::FalscheKennung) + QString::number(l.Loggeradresse) + QStringLiteral(": ")
                 + kennung::text(quint32(id)));
        merken(jetzt(), l.LetzterErfolgreich, i, j, lp);
        return;
    }

    Berichtsenke senke(m_auftraege, lp);
    std::unique_ptr<AutoreadSitzung> s = m_zugang.oeffnen(
        QStringLiteral("Autoread_") + a.Auftragsname + QStringLiteral(": ") + kennung::text(l.LoggerID),
        l.Loggeradresse, senke);
    if (!s) {
        fehler = true;
        berichte(lp + m_ctx.Text(text::NichtVerbunden));
        // When no session can be opened, the last run moves to the due time, or stays as it was in
        // a run by hand.
        merken(neuerLetzter, l.LetzterErfolgreich, i, j, lp);
        return;
    }
    if (!s->hatAufzeichnungen()) {
        fehler = true;
        berichte(lp + m_ctx.Text(TextNichtGelesen));
        merken(jetzt(), l.LetzterErfolgreich, i, j, lp);
        return;
    }

    // The range: everything, or from the last value read on, moved back by
    // the overlap, up to the nominal time of this run.
    const bool alles = a.Daten == AutoreadAuftrag::AlleDaten || l.LetzterErfolgreich <= 0;
    Datum von = 0, bis = 0;
    bool lesen = true;
    if (alles) {
        von = s->loggerStart();
        bis = s->loggerStopp();
    } else {
        Datum start = l.LetzterErfolgreich;
        switch (a.Daten) {
        case AutoreadAuftrag::OhneUeberlappung:
            // The value after the last one read: none is read twice.
            start += s->zyklusSekunden() / datum::SekundenProTag;
            break;
        // An hour is 1/24 of a day.
        case AutoreadAuftrag::EineStunde: start -= 1.0 / 24.0; break;
        case AutoreadAuftrag::EinTag: start -= 1.0; break;
        case AutoreadAuftrag::EineWoche: start -= 7.0; break;
        // EinMonat and any other code go back one calendar month, e.g. 31 March 10:00 gives 28 or
        // 29 February 10:00.
        default: {
            const QDateTime t = datum::zuQDateTime(start).addMonths(-1);
            start = datum::aus(t.date(), t.time());
            break;
        }
        }
        // The stored times are local; the session is given standard time, and ausgeben turns the
        // last value back with zuOrtszeit.
        von = zuNormalzeit(start);
        const Datum gewuenscht = von;
        Datum erster = 0;
        if (!s->leseStartBerechnen(von, erster)) {
            fehler = true;
            berichte(lp + QStringLiteral("Fehler Beim Datenstart berechnen"));
            merken(jetzt(), l.LetzterErfolgreich, i, j, lp);
            return;
        }
        bool gemeldet = false;
        // A first value more than half a second after the requested start means the older values
        // are gone; this is reported once here.
        if (erster > gewuenscht + 0.5 * datum::Sekunde) {
            berichte(lp + m_ctx.Text(TextUnvollstaendig));
            gemeldet = true;
        }
        bis = zuNormalzeit(nominal);
        // When the due time is not after the start, the session is not read; ausgeben still
        // decides by what the session holds.
        if (!(bis > von)) {
            if (!gemeldet)
                berichte(lp + m_ctx.Text(TextUnvollstaendig));
            lesen = false;
        }
    }
    if (lesen)
        s->lesen(von, bis);
    ausgeben(i, j, *s, nominal, neuerLetzter, alles, lp);
}

void AutoreadLauf::ausgeben(int i, int j, AutoreadSitzung &s, Datum nominal, Datum neuerLetzter,
                            bool jetztStattNominal, const QString &lp)
{
    const AutoreadAuftrag &a = m_auftraege.auftraege.at(i);
    const AutoreadLogger l = a.logger.at(j);
    // With nothing to save the logger counts as not read, but the last run still moves on.
    if (!s.ungespeichert()) {
        berichte(lp + m_ctx.Text(TextNichtGelesen));
        merken(neuerLetzter, l.LetzterErfolgreich, i, j, lp);
        return;
    }
    const int reihenfolge = m_ctx.einstellungen ? m_ctx.einstellungen->LocaleDateOrder : 1;
    const QString datei =
        autoreaddatei::Datendatei(autoreaddatei::Basis(a, l.LoggerID, nominal, reihenfolge), a.SingleFile);
    const QString gezeigt = AutoreadAuftraege::OhneSteuerzeichen(QDir::toNativeSeparators(datei));
    // Creates the folder again if it has gone; a failure here shows up as a save failure below.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QString grund;
    if (!s.speichern(datei, grund)) {
        fehler = true;
        s.ungespeichertLoeschen();
        berichte(lp + (grund.isEmpty() ? m_ctx.FehlerWort() : grund) + m_ctx.Text(TextNichtGespeichert) + QLatin1Char(' ')
                 + gezeigt);
        merken(jetzt(), l.LetzterErfolgreich, i, j, lp);
        return;
    }
    // When the export fails, the data file already exists; the last run moves on, but the success
    // time stays, so the next run reads the same range again.
    if (a.Export) {
        const QString csv = autoreaddatei::Exportdatei(datei);
        if (!s.exportieren(csv, grund)) {
            fehler = true;
            s.ungespeichertLoeschen();
            berichte(lp + m_ctx.Text(TextExportdatei) + QStringLiteral(": ") + grund + QStringLiteral(", ")
                     + AutoreadAuftraege::OhneSteuerzeichen(QDir::toNativeSeparators(csv)));
            merken(neuerLetzter, l.LetzterErfolgreich, i, j, lp);
            return;
        }
    }
    // A print failure is reported, but the logger still counts as read and processing goes on.
    if (a.DiagrammDruck && !s.drucken(grund)) {
        fehler = true;
        s.ungespeichertLoeschen();
        berichte(lp + QStringLiteral("automatischer Diagrammausdruck: ") + m_ctx.Text(TextNichtGedruckt)
                 + (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + QLatin1Char(')')));
    }
    // A read that was broken off still saved what it got; it is reported with the bus error text
    // when a code is given.
    if (s.lesefehler()) {
        fehler = true;
        const int16_t code = s.fehlercode();
        berichte(lp + m_ctx.Text(TextLeseabbruch)
                 + (code != 0 ? QStringLiteral(" (") + m_ctx.verbindung->BusFehlerText(code) + QStringLiteral("), ")
                              : QStringLiteral(", "))
                 + gezeigt);
    } else {
        berichte(lp + m_ctx.Text(TextErfolg) + QLatin1Char(' ') + zeitText(nominal) + QStringLiteral(", ") + gezeigt);
    }
    // A full read stores the present time as the last run, and any other read stores the due time
    // (or the old value in a run by hand). The success time is the local time of the last value,
    // from which the next overlap read starts.
    merken(jetztStattNominal ? jetzt() : neuerLetzter, zuOrtszeit(s.letzterWert()), i, j, lp);
}

void AutoreadLauf::wiederVerbinden()
{
    if (m_vorherigeVerbindung.isEmpty())
        return;
    const QString name = m_vorherigeVerbindung;
    // Cleared first, so a second call does nothing.
    m_vorherigeVerbindung.clear();
    BusVerbindung &v = *m_ctx.verbindung;
    if (v.AnschlussOffen)
        v.SchliesseAnschluss();
    bool modem = m_vorherModem;
    int16_t r = 0;
    for (int versuch = 1; versuch <= 3; ++versuch) {
        // Over a modem, each try waits 10 before opening.
        if (modem)
            m_umgebung.warten(10);
        r = m_umgebung.verbindungOeffnen(name, modem);
        if (r == 0)
            return;
        if (r == AutoreadUmgebung::VerbindungUnbekannt)
            break;
        v.SchliesseAnschluss();
    }
    // After three failed tries, or an unknown name, a message is shown; it is the only one a run
    // shows, since it comes after all its jobs.
    const QString text = r == AutoreadUmgebung::VerbindungUnbekannt ? m_ctx.Text(text::VerbindungUnbekannt) + name
                                                                     : v.BusFehlerText(r);
    m_ctx.ZeigeMeldung(text, mb::OkOnly | mb::Exclamation, m_ctx.Text(TextAutoread));
}
