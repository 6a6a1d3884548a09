/*
 * Reads a logger's recorded values over the bus into the record's data series.
 * `LLS_LeseLoggerspeicher` first fetches settings that were never read, then runs passes. Each
 * pass gets the record count and end time, checks the cycle and count, aligns the requested start
 * to the record grid and derives how many values to read and how far back from the end they begin.
 * It then sets the read pointer and, for a running clock logger, checks that the count has not
 * moved; if it has, another pass follows. `lesen` then fetches blocks channel by channel, `fertig`
 * trims and publishes the data, and `zeigerZuruecksetzen` ends every read-out. `zaehlerUndEnde`
 * fills `m_aelter` and `m_q` with an older recording's figures. Messages go through `meldung`,
 * which hands them to `Bericht` in a silent session.
 */
#include "logger/LoggerSpeicherLesen.h"

#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeitzone.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

namespace bf = kv::befehl;

// Texts of the read-out.
constexpr int TextLaden = 260;            // "loading logger data"
constexpr int TextPruefen = 751;          // "Please check:"
constexpr int TextTorvale = 763;          // converter battery
constexpr int TextLesenAbgebrochen = 781; // "Reading of logger data will be stopped!"
constexpr int TextRestzeit = 913;         // "total remaining loading time"
constexpr int TextKeineDaten = 540;
constexpr int TextNichtPlausibel = 541;
constexpr int TextSynchronisation = 542;
constexpr int TextLesebeginn = 543;
constexpr int TextZyklusUngueltig = 544;
constexpr int TextZuWenigWerte = 545;
constexpr int TextKeinSpeicher = 546;

constexpr double SekundenProTag = 86400.0;
constexpr int PufferGroesse = 256;

// The codes after which a converter of kind 6 may be short of battery.
bool torvaleHinweis(int code)
{
    // Used only by the read error handler, and only when the converter is of kind 6.
    return code == kv::Kollision26 || code == kv::Kollision25 || code == kv::Kollision24 ||
           code == kv::Kollision14 || code == kv::KeineAntwort;
}

// Rounds halves to the even neighbour (the rounding of the whole read-out)
// and keeps the result inside 32 bits.
qint32 runde32(double x)
{
    const double r = std::nearbyint(x);
    // Written as a negated comparison so that NaN also ends at the minimum; 3e9, for example, ends
    // at the maximum.
    if (!(r >= double(std::numeric_limits<qint32>::min())))
        return std::numeric_limits<qint32>::min();
    if (r > double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(r);
}

} // namespace

LoggerSpeicherLesen::LoggerSpeicherLesen(Kontext &ctx, LoggerModell &modell) : m_ctx(ctx), m(modell) {}

// ------------------------------------------------------------------ helpers

int16_t LoggerSpeicherLesen::sende(int16_t befehl, double &wert, qint32 &nummer, int16_t adresse)
{
    // Without a connection nothing is sent and the "not open" code is returned.
    if (!m_ctx.verbindung)
        return kv::NichtOffen;
    int16_t status = 0;
    // A negative address stands for channel 1's base address.
    const int16_t a = adresse >= 0 ? adresse : m.P_Basisadresse();
    return m_ctx.verbindung->Uebertragen(a, befehl, status, &wert, nummer);
}

int LoggerSpeicherLesen::meldung(const QString &text, int stil, const QString &titel, bool immer)
{
    // In a silent session a message not marked `immer` goes to `Bericht` and counts as answered
    // with OK; an `immer` message is shown even then.
    if (Still && !immer) {
        if (Bericht)
            Bericht(titel, text);
        return mb::Ok;
    }
    return m_ctx.ZeigeMeldung(text, stil, titel);
}

void LoggerSpeicherLesen::busFehler(int code, int stil, const QString &zusatz)
{
    meldung(LeseFehlerText(code) + zusatz, stil, Caption);
}

QString LoggerSpeicherLesen::LeseFehlerText(int code) const
{
    // The short-delivery code comes from `LeseBlock`, not from the bus, so its text is built here.
    if (code == ZuWenigWerte)
        return m_ctx.FehlerWort() + QString::number(code) + QStringLiteral(": ") + m_ctx.Text(TextZuWenigWerte);
    if (m_ctx.verbindung)
        return m_ctx.verbindung->BusFehlerText(code);
    return m_ctx.FehlerWort() + QString::number(code);
}

Datum LoggerSpeicherLesen::jetzt() const
{
    if (m_ctx.uhr)
        return m_ctx.uhr->jetzt();
    return SystemUhr().jetzt();
}

double LoggerSpeicherLesen::sommerzeitversatz() const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->Sommerzeitversatz : 0.0;
}

void LoggerSpeicherLesen::warte(double sekunden)
{
    // A `Warten` hook replaces the clock-based pause entirely.
    if (Warten) {
        Warten(sekunden);
        return;
    }
    if (m_ctx.uhr)
        Warte(*m_ctx.uhr, float(sekunden));
    else
        Warte(SystemUhr(), float(sekunden));
}

int32_t LoggerSpeicherLesen::BlockgroesseFuer(int16_t konverter, bool fernverbindung)
{
    // Converters 0 and 1 take 140 values a block; the others take 250 on a remote line and 255
    // otherwise, all below the 256-value buffer.
    if (konverter == 0 || konverter == 1)
        return 140;
    return fernverbindung ? 250 : 255;
}

qint32 LoggerSpeicherLesen::Zeigerschritt(int32_t blockgroesse)
{
    // The clamp keeps the division defined; truncating to a whole multiple of the block size makes
    // a pointer shift of this size land on a block boundary.
    const qint32 b = std::clamp<qint32>(blockgroesse, 1, PufferGroesse);
    return (ZeigerFenster / b) * b;
}

QString LoggerSpeicherLesen::KommentarVorlage(const QString &datei)
{
    // A blank file name, or a file that cannot be opened, gives an empty template, which is never
    // applied.
    if (datei.trimmed().isEmpty())
        return QString();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&f);
    QString text;
    // Each line gets a newline, the last one included.
    while (!in.atEnd())
        text += in.readLine() + QLatin1Char('\n');
    return text;
}

bool LoggerSpeicherLesen::KommentarVorlageAnwenden(LoggerModell &m, const Einstellungen &e)
{
    // Applies only when automatic comments are on and the comment is blank or may be overwritten.
    if (!e.StandardCommentAutomatic || (!m.P_DatenKommentar.trimmed().isEmpty() && !e.StandardCommentOverwrite))
        return false;
    const QString vorlage = KommentarVorlage(e.StandardCommentFilename);
    // Returns true only when the comment actually changed.
    if (vorlage.isEmpty() || vorlage == m.P_DatenKommentar)
        return false;
    m.P_DatenKommentar = vorlage;
    return true;
}

bool LoggerSpeicherLesen::letzteGewaehlt() const
{
    // The selected recording is the last one in the logger's list.
    return m.Info_LMA_AufzeichnungsIndex == m.Info_LMA_Anzahl - 1;
}

// The logger's current recording: records and end time come from the logger.
bool LoggerSpeicherLesen::liestLaufendeAufzeichnung() const
{
    return m.LoggerAktiv && (!m.Info_LoggerMehrfach || (letzteGewaehlt() && !m.P_LoggerHalted));
}

// A clock logger whose record counter may move while we read.
bool LoggerSpeicherLesen::aufzeichnungLaeuft() const
{
    return m.P_IsEchtzeitLogger && m.LoggerAktiv && !m.P_LoggerHalted && (!m.Info_LoggerMehrfach || letzteGewaehlt());
}

// ------------------------------------------------------------------ public steps

int16_t LoggerSpeicherLesen::LLS_SetzeFileZeiger()
{
    double wert = 0;
    qint32 nummer = m.Info_LMA_AufzeichnungsIndex;
    // Selects the recording at the chosen index; on failure the message title is that index.
    const int16_t r = sende(bf::AufzeichnungWaehlen, wert, nummer);
    if (r < 0)
        meldung(LeseFehlerText(r), mb::Critical, QString::number(m.Info_LMA_AufzeichnungsIndex));
    return r;
}

qint32 LoggerSpeicherLesen::LLS_CalcNrOfValuesWanted(Datum start, Datum stop)
{
    // A recording that does not run now was made at its own interval, which
    // may differ from the one the logger has now (set by a start that failed).
    qint32 z = m.P_Zykluszeit;
    if (m.Info_LoggerMehrfach && !liestLaufendeAufzeichnung())
        if (const Aufzeichnung *a = m.gewaehlteAufzeichnung())
            z = a->AufzeichnungZyklus;
    // Sets the connection's block size as a side effect, before any count is taken.
    if (m_ctx.verbindung)
        m_ctx.verbindung->Blockgroesse =
            BlockgroesseFuer(m_ctx.verbindung->Konverter(), m_ctx.verbindung->FernverbindungOffen);
    if (z <= 0)
        return 0;   // no valid cycle: nothing can be counted (the read-out says why)
    // Counts both ends: one day at a 60 s cycle gives 1440 + 1 = 1441 values.
    const double anzahl = std::nearbyint((stop - start) * SekundenProTag / double(z)) + 1.0;
    // Also rejects NaN and infinity, which fail `isfinite`.
    if (!std::isfinite(anzahl) || anzahl > double(std::numeric_limits<qint32>::max()) ||
        anzahl < double(std::numeric_limits<qint32>::min())) {
        meldung(m_ctx.FehlerWort() + QStringLiteral("6: Overflow"), mb::Critical,
                Caption + QStringLiteral(" LLS_CalcNrOfValues ") + QString::number(stop) + QLatin1Char('|') +
                    QString::number(start) + QStringLiteral("|1"));
        return 0;
    }
    return qint32(anzahl);
}

bool LoggerSpeicherLesen::countdownSynchronisieren()
{
    const qint32 z = zyklus();
    double v = 0;
    qint32 nummer = 0;
    if (sende(bf::Zustand, v, nummer) < 0)
        return false;
    Datum gelesenUm = jetzt();
    // With a cycle of 2 s or less, the first reading is used as it stands; otherwise up to eight
    // more readings wait for a change to a value of at least 2.
    if (z > 2) {
        // Wait for the countdown to tick over, so that the read time lies on
        // the logger's second.
        for (int lesung = 2; lesung <= 9; ++lesung) {
            double neu = 0;
            nummer = 0;
            if (sende(bf::Zustand, neu, nummer) < 0)
                return false;
            gelesenUm = jetzt();
            const bool anders = neu != v;
            v = neu;
            if (anders && v >= 2)
                break;
        }
    }
    // The last record lies `z - v` seconds before the reading: with z = 60 and v = 45, it is 15 s
    // back, plus the daylight-saving offset.
    stoppZeit() = gelesenUm - (double(z) - v) / SekundenProTag + sommerzeitversatz();
    double wert = 0;
    qint32 anzahl = 0;
    if (sende(bf::Datensaetze, wert, anzahl) < 0)
        return false;
    datensaetze() = anzahl;
    return true;
}

bool LoggerSpeicherLesen::LLS_CalcReadStartTime()
{
    const qint32 z = zyklus();
    if (z <= 0)
        return false;
    // For the excluded identifier and version pair, the start time stays as it was set before.
    if (!(m.ProgKennung == 32 && m.ProgVersion < 21)) {
        // Only a non-clock logger reading its current recording synchronizes on its countdown; the
        // other cases already hold an end time from `zaehlerUndEnde`.
        if (!m.P_IsEchtzeitLogger && !m_aelter && !countdownSynchronisieren())
            return false;
        // 100 records at a 60 s cycle start 99 minutes before the end.
        startZeit() = datensaetze() > 0 ? stoppZeit() - double(datensaetze() - 1) * z / SekundenProTag : stoppZeit();
    }
    // A requested start before the first record is moved onto the first record.
    if (m.LLS_ReadStartTime < startZeit())
        m.LLS_ReadStartTime = startZeit();
    // Snaps to the nearest cycle step (the factors of 50 cancel): 95 s after the start at z = 60
    // gives k = 2, so 120 s.
    const double k = std::nearbyint((m.LLS_ReadStartTime - startZeit()) * SekundenProTag * 50.0 / (double(z) * 50.0));
    m.LLS_ReadStartTime = startZeit() + k * z / SekundenProTag;
    return true;
}

qint32 LoggerSpeicherLesen::LLS_CalcDataOffset()
{
    // A request for zero values is read as one.
    if (m.LLS_NrOfValuesWanted == 0)
        m.LLS_NrOfValuesWanted = 1;
    const qint32 z = zyklus();
    qint32 offset = 0;
    if (z > 0)
        offset = runde32((stoppZeit() - m.LLS_ReadStartTime) * SekundenProTag / z + 1.1574074074074074E-6);
    if (offset < 0)
        offset = 0;
    // An offset beyond the stored records falls back to a single value at the end.
    if (qint64(datensaetze()) - offset < 0) {
        m.LLS_NrOfValuesWanted = 1;
        offset = 0;
    }
    // No more values than lie between the read start and the end: an offset of 10 with 50 wanted
    // gives 11.
    if (offset < m.LLS_NrOfValuesWanted - 1)
        m.LLS_NrOfValuesWanted = offset + 1;
    return offset;
}

int16_t LoggerSpeicherLesen::LeseBlock(int16_t adresse, qint32 startIndex, qint32 anzahl, double *puffer)
{
    BusBibliothek *bus = m_ctx.bus;
    if (!bus)
        return kv::NichtOffen;
    int16_t letztes = 0;
    // Retries up to `LeseVersuche` times, pausing a second before the third and later attempts;
    // `puffer[0]` carries the start index in and the values come back in `puffer`.
    for (int versuch = 1; versuch <= LeseVersuche; ++versuch) {
        if (versuch >= 3)
            warte(1.0);
        int16_t status = 0;
        int32_t nummer = anzahl;
        puffer[0] = double(startIndex);
        const int16_t r = bus->KVTransmit(adresse, bf::BlockLesen, &status, puffer, &nummer);
        // Success needs both a non-negative code and exactly the requested count.
        if (r >= 0 && nummer == anzahl)
            return 0;
        // A short delivery is a failure whatever the code says.
        letztes = r < 0 ? r : ZuWenigWerte;
    }
    warte(1.0);
    return letztes;
}

void LoggerSpeicherLesen::DatenVerteilen()
{
    if (!Empfaenger)
        return;
    const QList<DatenEmpfaenger *> liste = Empfaenger();
    // Each receiver gets every channel's series, channels counted from 1.
    for (DatenEmpfaenger *e : liste)
        for (int kanal = 1; kanal <= m.daten.P_Daten_Serien(); ++kanal)
            e->loggerDatenNeu(m.MyIndex, kanal, m.daten);
}

// ------------------------------------------------------------------ the read-out

// Step 3: the record count and the end time of what is read.
LoggerSpeicherLesen::Ergebnis LoggerSpeicherLesen::zaehlerUndEnde()
{
    double wert = 0;
    qint32 nummer = 0;
    m_aelter = false;
    // Four cases follow. A clock logger reading its current recording gets the count and end time
    // from the logger. An older recording takes its figures from the recording table. A clock
    // logger in neither case, or an inactive logger, has nothing to read. An active non-clock
    // logger gets only its count, and its end time comes later from the countdown.
    if (m.P_IsEchtzeitLogger && liestLaufendeAufzeichnung()) {
        int16_t r = sende(bf::Datensaetze, wert, nummer);
        if (r < 0) {
            busFehler(r, mb::Exclamation);
            return Ergebnis::Ende;
        }
        m.P_Datensaetze = nummer;
        if (nummer == 0) {
            meldung(m_ctx.Text(TextKeineDaten), mb::Exclamation, Caption);
            return Ergebnis::Ende;
        }
        if (nummer < 0) {
            // A negative count is always shown, even in a silent session.
            meldung(m_ctx.Text(TextNichtPlausibel) + QString::number(nummer), mb::Exclamation, Caption, true);
            return Ergebnis::Ende;
        }
        wert = 0;
        nummer = 0;
        r = sende(bf::LetzterDatensatz, wert, nummer);
        if (r < 0) {
            busFehler(r, mb::Exclamation);
            return Ergebnis::Ende;
        }
        m.StoppZeit = wert;
        return Ergebnis::Weiter;
    }
    if (m.Info_LoggerMehrfach) {
        // An older (or finished) recording: its figures stay with the read-out.
        const Aufzeichnung *a = m.gewaehlteAufzeichnung();
        if (!a || a->AufzeichnungDatensaetze == 0) {
            meldung(m_ctx.Text(TextKeineDaten), mb::Exclamation, Caption);
            return Ergebnis::Ende;
        }
        m_aelter = true;
        m_q.datensaetze = a->AufzeichnungDatensaetze;
        m_q.start = a->AufzeichnungStart;
        m_q.stopp = a->AufzeichnungEnde;
        m_q.zyklus = a->AufzeichnungZyklus;
        return Ergebnis::Weiter;
    }
    // Reached only by single-recording loggers, since a multi-recording logger has returned above.
    if (m.P_IsEchtzeitLogger || !m.LoggerAktiv) {
        m.P_Datensaetze = 0;
        return Ergebnis::Ende;
    }
    const int16_t r = sende(bf::Datensaetze, wert, nummer);
    if (r < 0) {
        busFehler(r, mb::Exclamation);
        return Ergebnis::Ende;
    }
    m.P_Datensaetze = nummer;
    return nummer > 0 ? Ergebnis::Weiter : Ergebnis::Ende;
}

// A cycle of 0 or below, or a negative record count, cannot be read.
bool LoggerSpeicherLesen::zyklusUndZahlPruefen()
{
    if (zyklus() <= 0) {
        meldung(m_ctx.Text(TextZyklusUngueltig) + QString::number(zyklus()), mb::Exclamation, Caption, true);
        return false;
    }
    if (datensaetze() < 0) {
        meldung(m_ctx.Text(TextNichtPlausibel) + QString::number(datensaetze()), mb::Exclamation, Caption, true);
        return false;
    }
    return true;
}

// Step 5: the read pointer to the first record wanted.
LoggerSpeicherLesen::Ergebnis LoggerSpeicherLesen::zeigerSetzen()
{
    // A non-clock logger gets the pointer twice; a negative answer clears the data without a
    // message.
    const int mal = m.P_IsEchtzeitLogger ? 1 : 2;
    for (int i = 0; i < mal; ++i) {
        double wert = 0;
        qint32 nummer = m.LLS_DataOffset;
        const int16_t r = sende(bf::LeseZeiger, wert, nummer);
        if (r < 0) {
            busFehler(r, mb::Critical, QLatin1Char('\n') + m_ctx.Text(TextLesebeginn));
            return Ergebnis::Zuruecksetzen;
        }
        if (nummer < 0)
            return Ergebnis::Zuruecksetzen;
    }
    return Ergebnis::Weiter;
}

// Step 6: a recording logger must not have moved on since its count was read.
LoggerSpeicherLesen::Ergebnis LoggerSpeicherLesen::synchronisieren(int durchgang, int &fehler)
{
    if (!aufzeichnungLaeuft())
        return Ergebnis::Weiter;
    double wert = 0;
    qint32 nummer = 0;
    int16_t r = sende(bf::Datensaetze, wert, nummer);
    if (r < 0) {
        busFehler(r, mb::Exclamation);
        return Ergebnis::Ende;
    }
    if (nummer <= 0) {
        meldung(m_ctx.Text(TextNichtPlausibel) + QString::number(nummer), mb::Exclamation, Caption, true);
        return Ergebnis::Ende;
    }
    // A changed count is a synchronization error, and the pass is repeated with a fresh count.
    if (nummer != m.P_Datensaetze) {
        ++fehler;
        return Ergebnis::NaechsterDurchgang;
    }
    wert = 0;
    nummer = m.P_Datensaetze;
    r = sende(bf::LetzterDatensatz, wert, nummer);
    if (r < 0) {
        busFehler(r, mb::Exclamation);
        return Ergebnis::Ende;
    }
    // A moved end time repeats the pass without counting an error, but only in the first two
    // passes; from the third pass it is accepted.
    if (wert != m.StoppZeit && durchgang < 3) {
        m.P_Datensaetze = nummer;
        return Ergebnis::NaechsterDurchgang;
    }
    return Ergebnis::Weiter;
}

// Step 7: the window holds no data.
void LoggerSpeicherLesen::zuruecksetzen()
{
    if (DatenVerbergen)
        DatenVerbergen();
    m.daten.leeren();
    if (SetzeUngespeichert)
        SetzeUngespeichert(false);
}

bool LoggerSpeicherLesen::LLS_LeseLoggerspeicher(Datum &start, Datum &stop)
{
    // Clears the flags from an earlier read-out.
    AutoreadLesefehler = false;
    AutoreadFehlercode = 0;
    Abgebrochen = false;
    // Counting needs the cycle and channels, so missing settings are read first.
    if ((!m.EinstellungenGeladen || !m.InfoErweitertGelesen) && EinstellungenLesen)
        EinstellungenLesen();

    Ergebnis e = Ergebnis::Ende;
    // With no channels, `e` stays `Ende`: nothing is read and the old data stay.
    if (m.P_Serien() > 0) {
        int fehler = 0;
        for (int durchgang = 1;; ++durchgang) {
            // Checked at the top of each pass, so more than `MaxSynchronisationsFehler` changed
            // counts end the read-out.
            if (fehler > MaxSynchronisationsFehler) {
                meldung(m_ctx.Text(TextSynchronisation), mb::Critical, Caption, true);
                e = Ergebnis::Ende;
                break;
            }
            e = zaehlerUndEnde();
            if (e != Ergebnis::Weiter)
                break;
            if (!zyklusUndZahlPruefen()) {
                e = Ergebnis::Ende;
                break;
            }
            // Each pass starts again from the caller's start.
            m.LLS_ReadStartTime = start;
            if (!LLS_CalcReadStartTime()) {
                meldung(m_ctx.Text(TextLesebeginn), mb::Critical, Caption);
                e = Ergebnis::Zuruecksetzen;
                break;
            }
            // A range that starts before the first record is counted from the
            // first record, so that the read-out does not run past `stop`.
            const Datum von = start < startZeit() ? startZeit() : start;
            m.LLS_NrOfValuesWanted = std::max<qint32>(1, LLS_CalcNrOfValuesWanted(von, stop));
            m.LLS_DataOffset = LLS_CalcDataOffset();
            e = zeigerSetzen();
            if (e != Ergebnis::Weiter)
                break;
            e = synchronisieren(durchgang, fehler);
            if (e != Ergebnis::NaechsterDurchgang)
                break;
        }
    }

    bool gelesen = false;
    // `Zuruecksetzen` empties the data; `Ende` leaves the old data as they were.
    if (e == Ergebnis::Zuruecksetzen)
        zuruecksetzen();
    else if (e == Ergebnis::Weiter)
        gelesen = lesen(start, stop);
    zeigerZuruecksetzen();
    return gelesen;
}

// Step 8: the blocks, channel by channel.
bool LoggerSpeicherLesen::lesen(Datum &start, Datum &stop)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    KeinFortschritt keiner;
    // Without a progress window, calls go to one that does nothing.
    Fortschritt &f = m_ctx.fortschritt ? *m_ctx.fortschritt : keiner;
    f.zeigen();
    f.setzeTitel(m_ctx.Text(TextLaden) + QStringLiteral(": ") + Caption);
    f.balkenSichtbar(true);
    f.setzeWert(0);
    f.setzeShowCancel(true);
    f.auffrischen();

    const bool hatteDaten = !m.daten.leer();
    // The window stops showing its old data before they are overwritten.
    if (hatteDaten && DatenVerbergen)
        DatenVerbergen();
    const qint32 N = m.LLS_NrOfValuesWanted;
    const int S = m.P_Serien();
    // If the series cannot be allocated, the data are cleared rather than left half built.
    if (!m.daten.anlegen(S, N, m.LLS_ReadStartTime, zyklus())) {
        meldung(m_ctx.Text(TextKeinSpeicher), mb::Critical, Caption);
        zuruecksetzen();
        return false;
    }

    BusVerbindung *v = m_ctx.verbindung;
    int32_t B = v ? v->Blockgroesse : 0;
    // A block size outside 1..255 is recomputed, or set to 255 without a connection.
    if (B <= 0 || B > PufferGroesse - 1)
        B = v ? BlockgroesseFuer(v->Konverter(), v->FernverbindungOffen) : 255;
    // N = 600 and B = 255 give R = 90 and J = 3 blocks.
    const qint32 R = N % B;
    const qint32 J = N / B + (R > 0 ? 1 : 0);
    const qint32 W = Zeigerschritt(B);
    qint32 verschiebungen = 0;
    qint64 abgezogen = 0;   // values taken off RestWerte for this logger
    qint32 vollstaendig = 0;   // records read on every channel
    std::array<double, PufferGroesse> puffer{};

    auto leseFehler = [&](int16_t code) {
        if (!Still) {
            QString text = LeseFehlerText(code) + QLatin1Char('\n') + m_ctx.Text(TextLesenAbgebrochen) +
                           QLatin1Char('\n');
            if (v && v->Konverter() == 6 && torvaleHinweis(code))
                text += m_ctx.Text(TextPruefen) + QLatin1Char('\n') + m_ctx.Text(TextTorvale) + QLatin1Char('\n');
            m_ctx.ZeigeMeldung(text, mb::Exclamation, m_ctx.Text(TextLaden));
        } else if (Bericht) {
            Bericht(m_ctx.Text(TextLaden), LeseFehlerText(code));
        }
        AutoreadLesefehler = true;
        AutoreadFehlercode = code;
        f.setzeCancel(true);
        Abgebrochen = true;
    };

    for (qint32 k = 1; k <= J && !Abgebrochen; ++k) {
        const qint32 w = k - 1;
        // The index is relative to the pointer; once it reaches W, the pointer is moved by -W and
        // the index drops by W.
        qint64 index = qint64(w) * B - qint64(W) * verschiebungen;
        if (index >= W) {
            double wert = 0;
            qint32 nummer = -W;
            const int16_t r = sende(bf::LeseZeiger, wert, nummer);
            if (r < 0) {
                leseFehler(r);
                break;
            }
            ++verschiebungen;
            index -= W;
        }
        // Only a final partial block takes R values: with N = 600, block 3 takes 90.
        const qint32 n = qint64(N) < qint64(k) * B ? R : B;
        for (int c = 0; c < S; ++c) {
            m_ctx.LetzteAktivitaet = jetzt();
            const int16_t r = LeseBlock(m.kanal[c].Adresse, qint32(index), n, puffer.data());
            // Percent over all J·S block reads: J = 3, S = 2, second block, first channel gives
            // 3/6 = 50.
            f.setzeWert(int(std::nearbyint(double(c + 1 + qint64(w) * S) / (double(J) * S) * 100.0)));
            if (v) {
                v->RestWerte -= n;
                f.setzeRest(m_ctx.Text(TextRestzeit) + QStringLiteral(": ") + v->Restzeit(v->RestWerte));
            }
            abgezogen += n;
            f.auffrischen();
            if (r != 0) {
                leseFehler(r);
                break;
            }
            // Block w is written at offset w·B of channel c's series.
            double *ziel = m.daten.serie(c) + qint64(w) * B;
            for (qint32 i = 0; i < n; ++i)
                ziel[i] = LoggerDaten::speicherwert(puffer[size_t(i)]);
        }
        if (Abgebrochen)
            break;
        // Records complete on every channel so far: k·B, or w·B + R after a final partial block.
        vollstaendig = (k == J && R > 0) ? R + w * B : k * B;
        f.auffrischen();
        // A cancel from the progress window ends the read-out; in a silent session it counts as a
        // read error with code 0.
        if (f.cancel()) {
            Abgebrochen = true;
            if (Still) {
                AutoreadLesefehler = true;
                AutoreadFehlercode = 0;
            }
        }
    }
    // Takes off the part of this logger's share not yet deducted, so that an aborted read-out
    // leaves nothing of it in `RestWerte`.
    if (v)
        v->RestWerte -= int32_t(qint64(N) * S - abgezogen);

    if (vollstaendig <= 0) {
        // Nothing was read: no zeros pass for measurements.
        zuruecksetzen();
        return false;
    }
    fertig(hatteDaten, vollstaendig, start, stop);
    return true;
}

// Step 9: the window takes its new data.
void LoggerSpeicherLesen::fertig(bool hatteDaten, qint32 anzahl, Datum &start, Datum &stop)
{
    // Drops the values beyond the records completed on every channel.
    m.daten.kuerzen(anzahl);
    m.DatenAusAufzeichnung = m.Info_LoggerMehrfach;
    m.DatenAufzeichnungsIndex = m.Info_LoggerMehrfach ? m.Info_LMA_AufzeichnungsIndex : LoggerModell::KeineAufzeichnung;
    // Existing receivers get the new data only when the record held data before.
    if (hatteDaten)
        DatenVerteilen();
    if (const Einstellungen *e = m_ctx.einstellungen)
        KommentarVorlageAnwenden(m, *e);
    // Hides, then shows, so that the view rebuilds from the new data.
    if (DatenVerbergen)
        DatenVerbergen();
    if (DatenZeigen)
        DatenZeigen();
    if (SetzeUngespeichert)
        SetzeUngespeichert(true);
    if (Empfaenger)
        for (DatenEmpfaenger *e : Empfaenger())
            e->loggerSerienAuffrischen(m.MyIndex);
    if (m_ctx.meldungen)
        m_ctx.meldungen->piep();
    // Hands back the range actually read.
    start = m.daten.DatenStart();
    stop = m.daten.DatenStopp();
}

// Step 10, after every read-out: the pointer back to its rest.
void LoggerSpeicherLesen::zeigerZuruecksetzen()
{
    double wert = 0;
    // Sent after every read-out, whatever its result; a failure only gives a message, and the
    // progress window and wait cursor are closed in any case.
    qint32 nummer = -1;
    const int16_t r = sende(bf::LeseZeiger, wert, nummer);
    if (r < 0)
        busFehler(r, mb::Exclamation);
    if (m_ctx.fortschritt)
        m_ctx.fortschritt->schliessen();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}
