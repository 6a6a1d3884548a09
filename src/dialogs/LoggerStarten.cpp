#include "dialogs/LoggerStarten.h"

#include "base/Eingabepruefung.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "dialogs/SteuerFenster.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"

#include <cmath>

namespace bf = kv::befehl;

namespace {

constexpr int TextTitel = 16, TextIntervallUngueltig = 737, TextKurzesIntervall = 738, TextNichtStoppbar = 739,
              TextSpeicherart = 740, TextIntervallGerundet = 741, TextAbklemmen = 742, TextStartzeitUngueltig = 743,
              TextNeustart = 744, TextUngespeichert = 722, TextSpeicherVoll = 769, TextZeichnetAuf = 804,
              TextUhrNichtGestellt = 690;
constexpr int StandardIntervall = 900;
constexpr double ZweiMinuten = 2.0 / 1440.0;
const QString SchrittStopp = QStringLiteral(", LoggerStop");
const QString SchrittZyklus = QStringLiteral(", Zykluszeit Setzen");
const QString SchrittStart = QStringLiteral(", LoggerStart");

int ziffer(quint32 id, int stelle)
{
    return int((id >> (4 * (8 - stelle))) & 0xF);
}

// A logger with program identifier 32 before version 7.1 needs time after
// an external-start command before it is disconnected.
bool alteFirmware32(const LoggerModell &m)
{
    return m.ProgKennung == 32 && m.ProgVersion < 71;
}

} // namespace

// The ticked rows OK works on, and what it did with them.
struct LoggerStarten::Lauf
{
    QVector<Zeile *> zeilen;
};

LoggerStarten::LoggerStarten(Kontext &ctx) : m_ctx(ctx) {}

bool LoggerStarten::LoggerUnterstuetztExternenStart(quint32 id)
{
    const int d1 = ziffer(id, 1), d2 = ziffer(id, 2), d3 = ziffer(id, 3);
    if (d2 == 2 && d3 == 3)
        return false;
    return !((d1 == 3 || d1 == 9) && d2 == 8 && d3 == 1);
}

qint32 LoggerStarten::Ausloesercode(int ausloeser)
{
    switch (ausloeser) {
    case WennAlarmEndet: return kv::aufzeichnung::StartWennAlarmEndet;
    case Extern: return kv::aufzeichnung::StartExtern;
    default: return kv::aufzeichnung::StartNachVerzoegerung;
    }
}

Datum LoggerStarten::jetzt() const
{
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

Datum LoggerStarten::ortszeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t;
}

Datum LoggerStarten::normalzeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuNormalzeit(t) : t;
}

QString LoggerStarten::zeitText(Datum t) const
{
    return DatumText(m_ctx, t) + QLatin1Char(' ') + UhrzeitText(m_ctx, t);
}

void LoggerStarten::meldung(int text, int stil, const QString &titel)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(text), stil, titel);
}

void LoggerStarten::busFehler(int code, const QString &titel)
{
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code)
                                          : m_ctx.FehlerWort() + QString::number(code);
    m_ctx.ZeigeMeldung(text, mb::Exclamation, titel);
}

LoggerStarten::Ergebnis &LoggerStarten::ergebnis(int slot)
{
    for (Ergebnis &e : ergebnisse)
        if (e.slot == slot)
            return e;
    ergebnisse.append(Ergebnis{});
    ergebnisse.last().slot = slot;
    return ergebnisse.last();
}

// Today and the present time cut to the minute, in the locale's short form.
void LoggerStarten::startfelderAufJetzt()
{
    const Datum minute = std::floor(jetzt() * 1440.0 + 1e-6) / 1440.0;
    startDatum = DatumText(m_ctx, minute);
    // hh:mm:ss with the locale's separator, without the seconds.
    const QString lang = UhrzeitText(m_ctx, minute);
    const qsizetype trenner = (lang.size() - 6) / 2;
    startZeit = lang.left(lang.size() - trenner - 2);
}

void LoggerStarten::Laden()
{
    caption = m_ctx.Text(TextTitel);
    zeilen.clear();
    ergebnisse.clear();
    StartFeldBearbeitet = false;
    ausloeser = Sofort;
    startfelderAufJetzt();
    intervall = DauerText(m_ctx, StandardIntervall);
    externSichtbar = true;
    if (m_ctx.verbindung && m_ctx.verbindung->AnschlussOffen) {
        for (const FensterSlot &fs : std::as_const(fenster)) {
            if (!fs.fenster)
                continue;
            LoggerModell &m = fs.fenster->modell();
            if (m.P_DatenDatei())
                continue;
            Zeile z;
            z.slot = fs.slot;
            z.fenster = fs.fenster;
            z.name = fs.fenster->caption();
            z.bezeichnerZahl = m.P_BezeichnerZahl();
            for (int k = 0; k < z.bezeichnerZahl; ++k)
                z.bezeichner << m.P_Bezeichner(k);
            zeilen.append(z);
            externSichtbar = externSichtbar && LoggerUnterstuetztExternenStart(m.ID);
        }
    }
    if (!zeilen.isEmpty()) {
        const LoggerModell &erster = zeilen.first().fenster->modell();
        ringspeicher = erster.LoggerRingMemory;
        if (erster.P_Zykluszeit > 0)
            intervall = DauerText(m_ctx, erster.P_Zykluszeit);
    }
    listeSichtbar = zeilen.size() != 1;
    okAktiv = !zeilen.isEmpty();
    zeitraumZeigen();
    Tick();
}

void LoggerStarten::Tick()
{
    const Datum t = jetzt();
    aktuellDatum = DatumText(m_ctx, t);
    aktuellZeit = UhrzeitText(m_ctx, t);
    if (StartFeldBearbeitet)
        return;
    // Checked without moving the focus: the timer must not pull it around.
    Zeitfeld zeit{startZeit, true, {}}, tag{startDatum, true, {}};
    if (PruefeZeitfeld(m_ctx, zeit, tag) != 0)
        return;
    Datum d = 0, z = 0;
    const Datum minute = std::floor(t * 1440.0 + 1e-6) / 1440.0;
    if (DatumZeitLesen(m_ctx, startDatum, d) && DatumZeitLesen(m_ctx, startZeit, z) && d + z < minute - 1e-7)
        startfelderAufJetzt();
}

void LoggerStarten::Haken(int zeile, bool an)
{
    if (zeile >= 0 && zeile < zeilen.size())
        zeilen[zeile].haken = an;
}

void LoggerStarten::StartFeldGeaendert(Feld f, const QString &text)
{
    if (f == StartDatum)
        startDatum = text;
    else if (f == StartZeit)
        startZeit = text;
    else
        return IntervallGeaendert(text);
    StartFeldBearbeitet = true;
}

void LoggerStarten::IntervallGeaendert(const QString &text)
{
    intervall = text;
    zeitraumZeigen();
}

void LoggerStarten::zeitraumZeigen()
{
    zeitraum.clear();
    if (zeilen.isEmpty())
        return;
    const qint32 m = zeilen.first().fenster->modell().LoggerMaxDatensaetze;
    for (const Zeile &z : std::as_const(zeilen))
        if (z.fenster->modell().LoggerMaxDatensaetze != m)
            return;
    const qint32 s = ZyklusAusText(intervall);
    if (m > 0 && s > 0)
        zeitraum = ZeitraumText(m_ctx, double(s) * double(m));
}

void LoggerStarten::Abbrechen()
{
    m_ctx.DialogBestaetigt = false;
}

LoggerStarten::Ausgang LoggerStarten::Ok()
{
    ergebnisse.clear();
    Lauf lauf;
    for (Zeile &z : zeilen)
        if (z.haken)
            lauf.zeilen.append(&z);

    // While OK runs, the windows leave their loggers' clocks alone.
    for (Zeile *z : std::as_const(lauf.zeilen))
        z->fenster->steuerung().UhrPruefungAus = true;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    struct Ende
    {
        LoggerStarten &d;
        Lauf &lauf;
        ~Ende()
        {
            for (Zeile *z : std::as_const(lauf.zeilen))
                z->fenster->steuerung().UhrPruefungAus = false;
            if (d.m_ctx.meldungen)
                d.m_ctx.meldungen->warteZeiger(false);
        }
    } ende{*this, lauf};

    // 1. The start fields.
    Zeitfeld zeit{startZeit, true, [this] { if (fokus) fokus(StartZeit); }};
    Zeitfeld tag{startDatum, true, [this] { if (fokus) fokus(StartDatum); }};
    const int code = PruefeZeitfeld(m_ctx, zeit, tag);
    if (code > 0) {
        meldung(code, mb::Exclamation, produkt::Name);
        return Ausgang::Bleibt;
    }

    // 2.-3. The interval.
    qint32 sekunden = ZyklusAusText(intervall);
    if (sekunden <= 0) {
        meldung(TextIntervallUngueltig, mb::Exclamation, produkt::Name);
        if (fokus)
            fokus(Intervall);
        return Ausgang::Bleibt;
    }
    if (sekunden <= 60)
        meldung(TextKurzesIntervall, mb::Information, produkt::Name);

    // 4. Loggers whose recording cannot be stopped keep it.
    for (qsizetype i = lauf.zeilen.size() - 1; i >= 0; --i) {
        Zeile *z = lauf.zeilen[i];
        const LoggerModell &m = z->fenster->modell();
        if (m.LoggerAktiv && m.P_IsNotStopable) {
            meldung(TextNichtStoppbar, mb::Information, z->fenster->caption());
            z->haken = false;
            z->fenster->steuerung().UhrPruefungAus = false;
            lauf.zeilen.remove(i);
        }
    }

    // 5. Unsaved data.
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        if (!z->fenster->ungespeichert())
            continue;
        if (m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert), mb::YesNo | mb::Question, z->fenster->caption())
            != mb::Yes)
            continue;
        if (verbergen)
            verbergen();
        z->fenster->DateiSpeichernUnter();
        if (wiederZeigen)
            wiederZeigen();
    }

    // 6. Loggers that still record: asked, stopped, and cleared when they keep one recording.
    if (!stoppen(lauf)) {
        if (m_ctx.DialogBestaetigt)
            return Ausgang::Entladen;
        return Ausgang::Bleibt;
    }
    // 7.-9. Clock, memory kind and interval.
    if (!uhrenStellen(lauf) || !speicherArt(lauf) || !intervallSetzen(lauf, sekunden))
        return Ausgang::Bleibt;
    // 10. The start moment.
    Datum ort = 0;
    qint32 verzoegerung = 0;
    if (!startmoment(lauf, ort, verzoegerung))
        return Ausgang::Bleibt;
    // 11. Start.
    if (!starten(lauf, ort, verzoegerung, sekunden))
        return Ausgang::Bleibt;

    // 12.
    for (Zeile *z : std::as_const(lauf.zeilen))
        z->fenster->CheckMenues();
    m_ctx.DialogBestaetigt = true;
    return Ausgang::Entladen;
}

// Step 6. False ends OK: after No (DialogBestaetigt set, the dialog goes) or
// after a failed command (the dialog stays).
bool LoggerStarten::stoppen(Lauf &lauf)
{
    m_ctx.DialogBestaetigt = false;
    bool einzeln = false, mehrfachLaeuft = false, aktive = false;
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        const LoggerModell &m = z->fenster->modell();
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
    const int frage = einzeln ? TextNeustart : mehrfachLaeuft ? TextZeichnetAuf : 0;
    if (frage != 0
        && m_ctx.ZeigeMeldung(m_ctx.Text(frage), mb::YesNo | mb::Question, produkt::Name) != mb::Yes) {
        m_ctx.DialogBestaetigt = true;
        return false;
    }
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        LoggerModell &m = z->fenster->modell();
        if (!m.LoggerAktiv)
            continue;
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
        if (r < 0) {
            busFehler(r, z->fenster->caption() + SchrittStopp);
            return false;
        }
        m.LoggerAktiv = false;
        m.P_LoggerHalted = false;
        if (!m.Info_LoggerMehrfach)
            m.P_Datensaetze = 0;
    }
    return true;
}

// Step 7: the clock of every clock logger to the PC's standard time.
bool LoggerStarten::uhrenStellen(Lauf &lauf)
{
    if (m_ctx.zeitzone)
        m_ctx.zeitzone->ZeitzoneLesen();
    const double versatz = m_ctx.zeitzone ? m_ctx.zeitzone->Sommerzeitversatz : 0.0;
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        LoggerModell &m = z->fenster->modell();
        if (!m.P_IsEchtzeitLogger)
            continue;
        int16_t status = 0;
        double zeit = jetzt() + versatz;
        qint32 nummer = 0;
        const int16_t r = m_ctx.verbindung
                              ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::EchtzeitSetzen, status, zeit, nummer)
                              : BusVerbindung::KeineBibliothek;
        // The cached clock is stale now: the next read asks the logger.
        m.LetzteEchtzeitAbfrage = 0;
        m.LetzteEchtzeit = 0;
        if (r < 0) {
            const QString grund = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r)
                                                   : m_ctx.FehlerWort() + QString::number(r);
            m_ctx.ZeigeMeldung(m_ctx.Text(TextUhrNichtGestellt) + QLatin1Char('\n') + grund, mb::Exclamation,
                               z->fenster->caption());
            return false;
        }
    }
    return true;
}

// Step 8: ring memory or stop when full.
bool LoggerStarten::speicherArt(Lauf &lauf)
{
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        LoggerModell &m = z->fenster->modell();
        if (m.LoggerRingMemory == ringspeicher)
            continue;
        if (!m.P_IsEchtzeitLogger) {
            // A logger without clock keeps its memory kind; ring memory cannot be had.
            if (ringspeicher)
                meldung(TextSpeicherart, mb::Exclamation, z->fenster->caption());
            continue;
        }
        int16_t status = 0;
        double flag = kv::flag::Ringspeicher;
        qint32 an = ringspeicher ? 1 : 0;
        const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::KonfigFlagSchreiben,
                                                                           status, flag, an)
                                           : BusVerbindung::KeineBibliothek;
        if (r != kv::Ok) {
            meldung(TextSpeicherart, mb::Exclamation, z->fenster->caption());
            return false;
        }
        m.LoggerRingMemory = ringspeicher;
    }
    return true;
}

// Step 9: the interval; a logger that rounds it sets it for the rest.
bool LoggerStarten::intervallSetzen(Lauf &lauf, qint32 &sekunden)
{
    for (Zeile *z : std::as_const(lauf.zeilen)) {
        LoggerModell &m = z->fenster->modell();
        int16_t status = 0;
        double wert = 0;
        qint32 nummer = sekunden;
        const int16_t r = m_ctx.verbindung
                              ? m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::ZyklusSetzen, status, wert, nummer)
                              : BusVerbindung::KeineBibliothek;
        if (r == kv::Rundung && nummer > 0) {
            meldung(TextIntervallGerundet, mb::Exclamation, z->fenster->caption());
            sekunden = nummer;
        } else if (r < 0) {
            busFehler(r, z->fenster->caption() + SchrittZyklus);
            return false;
        }
        m.P_Zykluszeit = sekunden;
        ergebnis(z->slot).intervall = sekunden;
    }
    return true;
}

// Step 10: the start moment in local time and the delay in minutes.
bool LoggerStarten::startmoment(Lauf &lauf, Datum &ort, qint32 &verzoegerung)
{
    const Datum t = jetzt();
    Datum d = 0, z = 0;
    if (!DatumZeitLesen(m_ctx, startDatum, d) || !DatumZeitLesen(m_ctx, startZeit, z))
        d = t, z = 0;   // the fields show "---": start now
    ort = ortszeit(normalzeit(d + z));
    verzoegerung = 0;
    const Datum minute = std::floor(t * 1440.0 + 1e-6) / 1440.0;
    if (!(ort > minute + 1e-9))
        return true;
    const double minuten = (ort - t) * 1440.0;
    if (minuten > MaxVerzoegerung) {
        for (Zeile *zeile : std::as_const(lauf.zeilen)) {
            const bool uhr = zeile->fenster->modell().P_IsEchtzeitLogger;
            if (uhr && ort <= SpaetesterStart)
                continue;
            const Datum spaetestens = uhr ? Datum(SpaetesterStart) : t + MaxVerzoegerung / 1440.0;
            m_ctx.ZeigeMeldung(m_ctx.Text(TextStartzeitUngueltig) + zeitText(spaetestens), mb::Exclamation,
                               zeile->fenster->caption());
            return false;
        }
        return true;
    }
    verzoegerung = qint32(std::lround(minuten));
    return true;
}

// Step 11: start time and start command, then the state. False: a start
// time could not be set (OK ends there).
bool LoggerStarten::starten(Lauf &lauf, Datum ort, qint32 verzoegerung, qint32 sekunden)
{
    const qint32 code = Ausloesercode(ausloeser);
    for (Zeile *zeile : std::as_const(lauf.zeilen)) {
        SteuerFenster &f = *zeile->fenster;
        LoggerModell &m = f.modell();
        LoggerSteuerung &st = f.steuerung();
        Ergebnis &e = ergebnis(zeile->slot);
        e.intervall = sekunden;
        const qint16 adresse = m.P_Basisadresse();
        int16_t status = 0;

        Datum start = ort;
        if (start < m.P_Loggertime && ausloeser == Extern && alteFirmware32(m))
            start += ZweiMinuten;
        qint32 mitStart = verzoegerung;
        if (m.P_IsEchtzeitLogger) {
            if (!st.LeseEchtzeit())
                return false;   // the connection is lost; the window said so
            if (start < m.P_Loggertime)
                start = m.P_Loggertime;
            double wert = normalzeit(start);
            qint32 nummer = verzoegerung;
            const int16_t r = m_ctx.verbindung
                                  ? m_ctx.verbindung->Uebertragen(adresse, bf::StartzeitSetzen, status, wert, nummer)
                                  : BusVerbindung::KeineBibliothek;
            if (r < 0) {
                busFehler(r, f.caption() + SchrittStart);
                return false;
            }
            e.startzeit = normalzeit(start);
            mitStart = 0;
        }
        double wert = mitStart;
        qint32 nummer = code;
        const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(adresse, bf::Aufzeichnung, status, wert, nummer)
                                           : BusVerbindung::KeineBibliothek;
        m.EinstellungenGeladen = false;
        e.verzoegerung = mitStart;
        if (r == kv::Unbekannt && m.Info_LoggerMehrfach) {
            meldung(TextSpeicherVoll, mb::OkOnly, f.caption());
        } else if (r < 0) {
            busFehler(r, f.caption() + SchrittStart);
        } else {
            e.gestartet = true;
            st.LeseEigenschaften();
            st.LeseLoggerZustand();
        }
        if (ausloeser == Extern && alteFirmware32(m))
            m_ctx.ZeigeMeldung(m_ctx.Text(TextAbklemmen) + QStringLiteral(" (") + zeitText(ort) + QLatin1Char(')'),
                               mb::Information, f.caption());
    }
    return true;
}
