/*
 * Starts recording on a group of loggers as a fixed sequence of steps: loggers that cannot be
 * stopped are set aside, unsaved data may be saved, running recordings are stopped and cleared
 * after a question, then clock, memory kind and interval are set, the start moment is worked out,
 * and the start time and start command are sent. `ausfuehren` drives the steps in order, and each
 * step returning false ends the whole start. The guard `Ende` turns clock checking back on and
 * drops the wait pointer on every return. Per-session outcomes gather in `ergebnisse` and the
 * sessions set aside in `ausgelassen`. `sekunden`, `startzeit`, `ringspeicher` and `ausloeser` are
 * read as they stand when `ausfuehren` runs.
 */
#include "ablauf/StartAblauf.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

#include <QStringList>

#include <cmath>

namespace bf = kv::befehl;

namespace {

constexpr int TextKurzesIntervall = 738, TextNichtStoppbar = 739, TextSpeicherart = 740, TextIntervallGerundet = 741,
              TextAbklemmen = 742, TextStartzeitUngueltig = 743, TextNeustart = 744, TextUngespeichert = 722,
              TextSpeicherVoll = 769, TextZeichnetAuf = 804, TextUhrNichtGestellt = 690;
// The lines below the restart question: one per logger that loses its records.
constexpr int TextNichtAusgelesen = 625, TextAusgelesenUngespeichert = 626, TextAusgelesenGespeichert = 627;
// Two minutes as a fraction of a day, the unit `Datum` is counted in (1440 minutes per day).
constexpr double ZweiMinuten = 2.0 / 1440.0;
// The steps, named in the titles of failure messages.
constexpr int SchrittStopp = 74, SchrittZyklus = 75, SchrittStart = 76;

// Digit `stelle` of the ID counted from the most significant nibble, 1 to 8; e.g. for 0x38112345,
// stelle 1 gives 3, stelle 2 gives 8, stelle 3 gives 1.
int ziffer(quint32 id, int stelle)
{
    return int((id >> (4 * (8 - stelle))) & 0xF);
}

// A logger with program identifier 32 before version 7.1 needs time after
// an external-start command before it is disconnected.
bool alteFirmware32(const LoggerModell &m)
{
    // A version below 71 reads as below 7.1, so the version is held as ten times the release
    // number.
    return m.ProgKennung == 32 && m.ProgVersion < 71;
}

} // namespace

StartAblauf::StartAblauf(Kontext &ctx) : m_ctx(ctx) {}

bool StartAblauf::LoggerUnterstuetztExternenStart(quint32 id)
{
    // Only the first three hexadecimal digits of the ID decide.
    const int d1 = ziffer(id, 1), d2 = ziffer(id, 2), d3 = ziffer(id, 3);
    // IDs beginning x23 never support it, and IDs beginning 381 or 981 do not either; e.g.
    // 0x38100000 gives false, 0x48100000 gives true.
    if (d2 == 2 && d3 == 3)
        return false;
    return !((d1 == 3 || d1 == 9) && d2 == 8 && d3 == 1);
}

qint32 StartAblauf::Ausloesercode(int ausloeser)
{
    // Any trigger other than WennAlarmEndet and Extern maps to the start after a delay.
    switch (ausloeser) {
    case WennAlarmEndet: return kv::aufzeichnung::StartWennAlarmEndet;
    case Extern: return kv::aufzeichnung::StartExtern;
    default: return kv::aufzeichnung::StartNachVerzoegerung;
    }
}

Datum StartAblauf::jetzt() const
{
    // Without a clock in the context the current time is 0.
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

Datum StartAblauf::ortszeit(Datum t) const
{
    // Without a time zone both conversions hand the time back unchanged.
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t;
}

Datum StartAblauf::normalzeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuNormalzeit(t) : t;
}

QString StartAblauf::zeitText(Datum t) const
{
    return DatumText(m_ctx, t) + QLatin1Char(' ') + UhrzeitText(m_ctx, t);
}

void StartAblauf::meldung(int text, int stil, const QString &titel)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(text), stil, titel);
}

void StartAblauf::busFehler(int code, const QString &titel)
{
    // Without a connection the message is only the error word and the numeric code.
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code)
                                          : m_ctx.FehlerWort() + QString::number(code);
    m_ctx.ZeigeMeldung(text, mb::Exclamation, titel);
}

StartAblauf::Ergebnis &StartAblauf::ergebnis(LoggerSitzung *s)
{
    // A linear search; the first call for a session appends an empty entry and binds it to that
    // session, later calls find that same entry.
    for (Ergebnis &e : ergebnisse)
        if (e.sitzung == s)
            return e;
    ergebnisse.append(Ergebnis{});
    ergebnisse.last().sitzung = s;
    return ergebnisse.last();
}

StartAblauf::Ausgang StartAblauf::ausfuehren(const QVector<LoggerSitzung *> &sitzungen)
{
    // Both lists are rebuilt by each run, so they only describe the last start.
    ergebnisse.clear();
    ausgelassen.clear();
    // A copy: sessions dropped in step 4 leave the caller's vector untouched.
    QVector<LoggerSitzung *> lauf = sitzungen;

    // While the start runs, the sessions leave their loggers' clocks alone.
    for (LoggerSitzung *s : std::as_const(lauf))
        s->steuerung().UhrPruefungAus = true;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // The destructor runs on every return below, the early failure returns included, and only
    // resets the sessions still in `lauf`.
    struct Ende
    {
        StartAblauf &a;
        QVector<LoggerSitzung *> &lauf;
        ~Ende()
        {
            for (LoggerSitzung *s : std::as_const(lauf))
                s->steuerung().UhrPruefungAus = false;
            if (a.m_ctx.meldungen)
                a.m_ctx.meldungen->warteZeiger(false);
        }
    } ende{*this, lauf};

    // A short interval only draws a notice; the start goes on.
    if (sekunden <= 60)
        meldung(TextKurzesIntervall, mb::Information, produkt::Name);

    // 4. Loggers whose recording cannot be stopped keep it.
    for (qsizetype i = lauf.size() - 1; i >= 0; --i) {
        LoggerSitzung *s = lauf[i];
        const LoggerModell &m = s->modell();
        if (m.LoggerAktiv && m.P_IsNotStopable) {
            meldung(TextNichtStoppbar, mb::Information, s->titel());
            // These sessions leave `lauf`, so the guard would not reset them: their clock checking
            // comes back here.
            s->steuerung().UhrPruefungAus = false;
            ausgelassen.prepend(s);
            lauf.remove(i);
        }
    }

    // 5. Unsaved data.
    for (LoggerSitzung *s : std::as_const(lauf)) {
        if (!s->ungespeichert())
            continue;
        // Answering No only skips saving; the logger still takes part in the start.
        if (m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert), mb::YesNo | mb::Question, s->titel()) != mb::Yes)
            continue;
        if (speichernUnter)
            speichernUnter(*s);
    }

    // 6. Loggers that still record: asked, stopped, and cleared when they keep one recording.
    bool verneint = false;
    // `verneint` tells a refused question apart from a failed command.
    if (!stoppen(lauf, verneint))
        return verneint ? Ausgang::Verneint : Ausgang::Fehler;
    // 7.-9. Clock, memory kind and interval.
    qint32 intervall = sekunden;
    if (!uhrenStellen(lauf) || !speicherArt(lauf) || !intervallSetzen(lauf, intervall))
        return Ausgang::Fehler;
    // 10. The start moment.
    Datum ort = 0;
    qint32 verzoegerung = 0;
    if (!startmoment(lauf, ort, verzoegerung))
        return Ausgang::Fehler;
    // 11. Start.
    if (!starten(lauf, ort, verzoegerung))
        return Ausgang::Fehler;
    // 12.
    for (LoggerSitzung *x : std::as_const(lauf))
        x->pruefeMenues();
    return Ausgang::Gestartet;
}

// Step 6. False ends the start: after No (`verneint`) or after a failed command.
bool StartAblauf::stoppen(QVector<LoggerSitzung *> &lauf, bool &verneint)
{
    // `einzeln` means an active logger with a single recording, `mehrfachLaeuft` an active
    // multi-recording logger that is not halted.
    verneint = false;
    bool einzeln = false, mehrfachLaeuft = false, aktive = false;
    for (LoggerSitzung *s : std::as_const(lauf)) {
        const LoggerModell &m = s->modell();
        if (!m.LoggerAktiv)
            continue;
        aktive = true;
        if (!m.Info_LoggerMehrfach)
            einzeln = true;
        else if (!m.P_LoggerHalted)
            mehrfachLaeuft = true;
    }
    if (!aktive)
        return true;
    // A single-recording logger gets the restart question; otherwise only running multi-recording
    // loggers get the still-recording question; if only halted multi-recording loggers are active,
    // nothing is asked (`frage` is 0) and they are stopped straight away.
    const int frage = einzeln ? TextNeustart : mehrfachLaeuft ? TextZeichnetAuf : 0;
    // The restart deletes data: it names who loses what, and No is the default.
    const QString text = frage == TextNeustart ? NeustartFrage(lauf) : m_ctx.Text(frage);
    // DefaultButton2 makes No the default answer of the restart question.
    const int stil = mb::YesNo | mb::Question | (frage == TextNeustart ? mb::DefaultButton2 : 0);
    if (frage != 0 && m_ctx.ZeigeMeldung(text, stil, produkt::Name) != mb::Yes) {
        verneint = true;
        return false;
    }
    for (LoggerSitzung *s : std::as_const(lauf)) {
        LoggerModell &m = s->modell();
        if (!m.LoggerAktiv)
            continue;
        // Each active logger gets a stop; a single-recording logger is then also cleared with a
        // second command.
        const qint16 adresse = m.P_Basisadresse();
        int16_t status = 0;
        double wert = 0;
        qint32 art = kv::aufzeichnung::Stopp;
        int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(adresse, bf::Aufzeichnung, status, wert, art)
                                     : BusVerbindung::KeineBibliothek;
        // A stop that failed leaves the logger recording: clearing and
        // starting it would only fail as well.
        if (r >= 0 && !m.Info_LoggerMehrfach) {
            wert = 0;
            art = kv::aufzeichnung::Loeschen;
            r = m_ctx.verbindung->Uebertragen(adresse, bf::Aufzeichnung, status, wert, art);
        }
        // The first failure ends the step; loggers handled before it stay stopped.
        if (r < 0) {
            busFehler(r, s->titel() + QStringLiteral(", ") + m_ctx.Text(SchrittStopp));
            return false;
        }
        // The model follows only after the commands went through; a cleared logger holds no
        // records any more.
        m.LoggerAktiv = false;
        m.P_LoggerHalted = false;
        if (!m.Info_LoggerMehrfach)
            m.P_Datensaetze = 0;
    }
    return true;
}

QString StartAblauf::NeustartFrage(const QVector<LoggerSitzung *> &lauf) const
{
    // Halted loggers whose data were never read out lose the most: they come first.
    QStringList zuerst, danach;
    // Only active single-recording loggers lose records on a restart, so only they get a line.
    for (const LoggerSitzung *s : lauf) {
        const LoggerModell &m = s->modell();
        if (!m.LoggerAktiv || m.Info_LoggerMehrfach)
            continue;
        // The records already read out into the session's data, 0 when it holds none.
        const qint32 gelesen = m.daten.leer() ? 0 : m.daten.P_Daten_Datensaetze();
        const QString satz = QString::number(m.P_Datensaetze);
        QString zeile;
        if (gelesen == 0)
            zeile = m_ctx.Text(TextNichtAusgelesen).arg(s->titel(), satz);
        else
            zeile = m_ctx.Text(s->ungespeichert() ? TextAusgelesenUngespeichert : TextAusgelesenGespeichert)
                        .arg(s->titel(), satz, QString::number(gelesen));
        (m.P_LoggerHalted && gelesen == 0 ? zuerst : danach).append(zeile);
    }
    // The question text, a blank line, then one line per logger, the halted never-read-out ones
    // first.
    return m_ctx.Text(TextNeustart) + QStringLiteral("\n\n") + (zuerst + danach).join(QLatin1Char('\n'));
}

// Step 7: the clock of every clock logger to the PC's standard time.
bool StartAblauf::uhrenStellen(const QVector<LoggerSitzung *> &lauf)
{
    // The zone is read again so that the summer-time offset is current.
    if (m_ctx.zeitzone)
        m_ctx.zeitzone->ZeitzoneLesen();
    const double versatz = m_ctx.zeitzone ? m_ctx.zeitzone->Sommerzeitversatz : 0.0;
    for (LoggerSitzung *s : lauf) {
        LoggerModell &m = s->modell();
        if (!m.P_IsEchtzeitLogger)
            continue;
        int16_t status = 0;
        // The clock is set to the current time plus the summer-time offset.
        double zeit = jetzt() + versatz;
        qint32 nummer = 0;
        const int16_t r = m_ctx.verbindung
                              ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::EchtzeitSetzen, status, zeit, nummer)
                              : BusVerbindung::KeineBibliothek;
        // The cached clock is stale now: the next read asks the logger.
        m.LetzteEchtzeitAbfrage = 0;
        // Reset before the result is checked, so a failed attempt also drops the cached clock.
        m.LetzteEchtzeit = 0;
        // The first logger whose clock could not be set ends the start; loggers set before it keep
        // the new time.
        if (r < 0) {
            const QString grund = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r)
                                                   : m_ctx.FehlerWort() + QString::number(r);
            m_ctx.ZeigeMeldung(m_ctx.Text(TextUhrNichtGestellt) + QLatin1Char('\n') + grund, mb::Exclamation,
                               s->titel());
            return false;
        }
    }
    return true;
}

// Step 8: ring memory or stop when full.
bool StartAblauf::speicherArt(const QVector<LoggerSitzung *> &lauf)
{
    for (LoggerSitzung *s : lauf) {
        LoggerModell &m = s->modell();
        // Loggers that already have the wanted memory kind get no command.
        if (m.LoggerRingMemory == ringspeicher)
            continue;
        if (!m.P_IsEchtzeitLogger) {
            // A logger without clock keeps its memory kind; ring memory cannot be had.
            if (ringspeicher)
                meldung(TextSpeicherart, mb::Exclamation, s->titel());
            continue;
        }
        int16_t status = 0;
        double flag = kv::flag::Ringspeicher;
        qint32 an = ringspeicher ? 1 : 0;
        const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::KonfigFlagSchreiben,
                                                                           status, flag, an)
                                           : BusVerbindung::KeineBibliothek;
        // Unlike the other steps, any result other than Ok ends the start here, positive ones
        // included.
        if (r != kv::Ok) {
            meldung(TextSpeicherart, mb::Exclamation, s->titel());
            return false;
        }
        m.LoggerRingMemory = ringspeicher;
    }
    return true;
}

// Step 9: the interval; a logger that rounds it sets it for the ones after it.
bool StartAblauf::intervallSetzen(const QVector<LoggerSitzung *> &lauf, qint32 &sekunden)
{
    for (LoggerSitzung *s : lauf) {
        LoggerModell &m = s->modell();
        int16_t status = 0;
        double wert = 0;
        qint32 nummer = sekunden;
        const int16_t r = m_ctx.verbindung
                              ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::ZyklusSetzen, status, wert, nummer)
                              : BusVerbindung::KeineBibliothek;
        // On rounding the logger hands back the interval it took, and that value goes on to the
        // following loggers and back to `ausfuehren`; e.g. 45 requested and 60 returned means
        // every later logger is sent 60.
        if (r == kv::Rundung && nummer > 0) {
            meldung(TextIntervallGerundet, mb::Exclamation, s->titel());
            sekunden = nummer;
        } else if (r < 0) {
            busFehler(r, s->titel() + QStringLiteral(", ") + m_ctx.Text(SchrittZyklus));
            return false;
        }
        // The model and the result keep the interval actually in force, rounded or not.
        m.P_Zykluszeit = sekunden;
        ergebnis(s).intervall = sekunden;
    }
    return true;
}

// Step 10: the start moment in local time and the delay in minutes.
bool StartAblauf::startmoment(const QVector<LoggerSitzung *> &lauf, Datum &ort, qint32 &verzoegerung)
{
    const Datum t = jetzt();
    // The current time cut down to the whole minute; the 1e-6 keeps a time a hair below a minute
    // boundary from falling one minute short.
    const Datum minute = std::floor(t * 1440.0 + 1e-6) / 1440.0;
    // The chosen start time, or the current minute when none is set, is brought to standard time
    // and then to local time.
    ort = ortszeit(normalzeit(startzeit > 0 ? startzeit : minute));
    verzoegerung = 0;
    // A start moment not after the current minute means an immediate start with no delay.
    if (!(ort > minute + 1e-9))
        return true;
    const double minuten = (ort - t) * 1440.0;
    // Beyond the longest delay only loggers with a clock can start by their start time, and only
    // up to SpaetesterStart; a logger without a clock, or any start after SpaetesterStart, ends
    // the step with a message naming the latest start allowed.
    if (minuten > MaxVerzoegerung) {
        for (LoggerSitzung *s : lauf) {
            const bool uhr = s->modell().P_IsEchtzeitLogger;
            if (uhr && ort <= SpaetesterStart)
                continue;
            const Datum spaetestens = uhr ? Datum(SpaetesterStart) : t + MaxVerzoegerung / 1440.0;
            m_ctx.ZeigeMeldung(m_ctx.Text(TextStartzeitUngueltig) + zeitText(spaetestens), mb::Exclamation,
                               s->titel());
            return false;
        }
        // Every logger is a clock logger within the limit: the delay stays 0 and step 11 uses the
        // start time alone.
        return true;
    }
    // Rounded to whole minutes; e.g. at 10:00:30 a start at 10:05 gives 4.5 minutes, rounded to 5.
    verzoegerung = qint32(std::lround(minuten));
    return true;
}

// Step 11: start time and start command, then the state. False: a start
// time could not be set (the start ends there).
bool StartAblauf::starten(const QVector<LoggerSitzung *> &lauf, Datum ort, qint32 verzoegerung)
{
    const qint32 code = Ausloesercode(ausloeser);
    for (LoggerSitzung *s : lauf) {
        LoggerModell &m = s->modell();
        LoggerSteuerung &st = s->steuerung();
        // The interval stays the one this logger took (step 9).
        Ergebnis &e = ergebnis(s);
        const qint16 adresse = m.P_Basisadresse();
        int16_t status = 0;

        // With an external start, an old firmware-32 logger whose own clock is already past the
        // start moment gets two minutes more.
        Datum start = ort;
        if (start < m.P_Loggertime && ausloeser == Extern && alteFirmware32(m))
            start += ZweiMinuten;
        qint32 mitStart = verzoegerung;
        // A clock logger gets its start moment as a start time, at least its own clock reading,
        // sent in standard time; the start command then carries no delay.
        if (m.P_IsEchtzeitLogger) {
            if (!st.LeseEchtzeit())
                return false;   // the connection is lost; the session said so
            if (start < m.P_Loggertime)
                start = m.P_Loggertime;
            double wert = normalzeit(start);
            qint32 nummer = verzoegerung;
            const int16_t r = m_ctx.verbindung
                                  ? m_ctx.verbindung->Uebertragen(adresse, bf::StartzeitSetzen, status, wert, nummer)
                                  : BusVerbindung::KeineBibliothek;
            if (r < 0) {
                busFehler(r, s->titel() + QStringLiteral(", ") + m_ctx.Text(SchrittStart));
                return false;
            }
            e.startzeit = normalzeit(start);
            mitStart = 0;
        }
        // A logger without a clock takes the delay in minutes in the start command itself.
        double wert = mitStart;
        qint32 nummer = code;
        const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(adresse, bf::Aufzeichnung, status, wert, nummer)
                                           : BusVerbindung::KeineBibliothek;
        // The settings changed on the logger, so the session has to load them again.
        m.EinstellungenGeladen = false;
        e.verzoegerung = mitStart;
        // For a multi-recording logger this result means its memory is full; like a failed command
        // it does not end the loop, and the remaining loggers are still started.
        if (r == kv::Unbekannt && m.Info_LoggerMehrfach) {
            meldung(TextSpeicherVoll, mb::OkOnly, s->titel());
        } else if (r < 0) {
            busFehler(r, s->titel() + QStringLiteral(", ") + m_ctx.Text(SchrittStart));
        } else {
            e.gestartet = true;
            // Only a started logger has its properties and state read again.
            st.LeseEigenschaften();
            st.LeseLoggerZustand();
        }
        // The notice to disconnect is shown whatever the start command returned.
        if (ausloeser == Extern && alteFirmware32(m))
            m_ctx.ZeigeMeldung(m_ctx.Text(TextAbklemmen) + QStringLiteral(" (") + zeitText(ort) + QLatin1Char(')'),
                               mb::Information, s->titel());
    }
    return true;
}
