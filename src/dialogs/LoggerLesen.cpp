/*
 * Drives the read-out dialog from the offered sessions to the read-out. Laden builds one row per
 * usable session, fills the range fields through BereichSetzen and estimates the values through
 * Nachzaehlen. Each tick, option change or field exit reruns the estimate, which also stores the
 * count as RestWerte on the connection. Ok checks the range, asks about unsaved data, then reads
 * every ticked row through AusleseAblauf. Field times are local and are converted with normalzeit
 * before they reach LeseBereich.
 */
#include "dialogs/LoggerLesen.h"

#include "ablauf/AusleseAblauf.h"
#include "ablauf/LeseBereich.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int TextTitel = 17;            // "Read Logger Data"
constexpr int TextAufzeichnung = 600;    // "recording"
constexpr int TextFruehestens = 709;     // "Point of time has to be later than "
constexpr int TextUhrPruefen = 710;
constexpr int TextKeineDaten = 720;      // "No Data selected!"
constexpr int TextUngespeichert = 722;
constexpr int TextAnfangNachEnde = 723;
constexpr int TextKeinBereich = 732;     // "No common data range"
constexpr int TextKeinDatensatz = 80;    // "The chosen range holds no record."
constexpr int TextWerte = 900;           // "values"
constexpr int TextLadezeit = 967;        // "loading time"
// 0.00001 days is about 0.86 seconds, the slack allowed when the entered start is compared with
// the common range.
constexpr double Toleranz = 0.00001;     // days
constexpr double SekundenToleranz = 0.001;   // a time this close to a whole second counts as that second

const QString KeinWert = QStringLiteral("---");

QString zweiStellen(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

LoggerLesen::LoggerLesen(Kontext &ctx) : m_ctx(ctx) {}

Datum LoggerLesen::ortszeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t;
}

Datum LoggerLesen::normalzeit(Datum t) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuNormalzeit(t) : t;
}

Zeitfeld LoggerLesen::feld(Feld f)
{
    Zeitfeld z;
    z.text = felder[f];
    z.sichtbar = true;
    // The fokus callback is looked up when the lambda runs, not when the field is built, so a
    // fokus set later is still used.
    z.fokus = [this, f] {
        if (fokus)
            fokus(f);
    };
    return z;
}

void LoggerLesen::meldung(int text)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(text), mb::Exclamation, produkt::Name);
}

// Date plus time of both field pairs, when all four hold valid values.
bool LoggerLesen::bereichLesen(Datum &start, Datum &ende) const
{
    Datum sd = 0, sz = 0, ed = 0, ez = 0;
    if (!DatumZeitLesen(m_ctx, felder[StartDatum], sd) || !DatumZeitLesen(m_ctx, felder[StartZeit], sz) ||
        !DatumZeitLesen(m_ctx, felder[StoppDatum], ed) || !DatumZeitLesen(m_ctx, felder[StoppZeit], ez))
        return false;
    start = sd + sz;
    ende = ed + ez;
    return true;
}

void LoggerLesen::Laden()
{
    Cancel = false;
    m_ctx.flags.LeseDialogAktiv = true;
    caption = m_ctx.Text(TextTitel);
    okAktiv = false;
    zeilen.clear();
    m_suffix.clear();
    for (QString &f : felder)
        f = KeinWert;
    // Without an open port the dialog keeps its empty state: no rows, "---" in the fields and OK
    // disabled.
    if (!m_ctx.verbindung || !m_ctx.verbindung->AnschlussOffen)
        return;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);

    auto zeile = [](LoggerSitzung *s, const QString &name) {
        LoggerModell &m = s->modell();
        Zeile z;
        z.slot = s->slot();
        z.sitzung = s;
        z.name = name;
        z.bezeichnerZahl = m.P_BezeichnerZahl();
        for (int k = 0; k < z.bezeichnerZahl; ++k)
            z.bezeichner << m.P_Bezeichner(k);
        return z;
    };

    // In single-file mode, only the session in slot SF_LoggerIndex is offered, and only when it
    // has recordings. The search stops at the first session in that slot even when it has none.
    if (SingleFile) {
        for (LoggerSitzung *s : std::as_const(sitzungen)) {
            if (!s || s->slot() != SF_LoggerIndex)
                continue;
            LoggerModell &m = s->modell();
            if (m.Info_LMA_Anzahl > 0) {
                zeilen.append(zeile(s, s->titel()));
                // The recording to read is fixed to SF_FileIndex, and the suffix numbers it from
                // one with two digits; index 4 gives "#05".
                m.Info_LMA_AufzeichnungsIndex = qint16(SF_FileIndex);
                m_suffix = QStringLiteral(", ") + m_ctx.Text(TextAufzeichnung) + QStringLiteral(" #") +
                           zweiStellen(SF_FileIndex + 1);
            }
            break;
        }
    } else {
        for (LoggerSitzung *s : std::as_const(sitzungen)) {
            if (!s)
                continue;
            LoggerModell &m = s->modell();
            if (m.P_DatenDatei() || !(m.P_Datensaetze > 0 || m.Info_LMA_Anzahl > 0))
                continue;
            QString name = s->titel();
            if (m.Info_LoggerMehrfach) {
                // The recordings list is refreshed when its infos are not loaded yet or the last
                // recording is selected. The refresh can change the selected index, so the chosen
                // index is saved and put back.
                if (!m.Info_LMA_InfosGeladen || m.Info_LMA_AufzeichnungsIndex == m.Info_LMA_Anzahl - 1) {
                    const qint16 gewaehlt = m.Info_LMA_AufzeichnungsIndex;
                    s->steuerung().AufzeichnungenDarstellen();
                    m.Info_LMA_AufzeichnungsIndex = gewaehlt;
                }
                name += QLatin1Char(' ') + m_ctx.Text(TextAufzeichnung) + QStringLiteral(" #") +
                        zweiStellen(m.Info_LMA_AufzeichnungsIndex + 1);
            }
            zeilen.append(zeile(s, name));
        }
    }

    BereichSetzen();
    // A single row hides the list and both options, so the common range is forced, and the caption
    // then names that logger.
    listeSichtbar = listeAnzahl() > 1;
    if (!listeSichtbar)
        option = 1;
    if (listeAnzahl() == 1)
        caption = m_ctx.Text(TextTitel) + QStringLiteral(": ") + zeilen[0].sitzung->titel() + m_suffix;
    Nachzaehlen();
    // This is set after Nachzaehlen and overrides its result, so OK is enabled whenever there is a
    // row, even if the estimate found no values.
    okAktiv = listeAnzahl() > 0;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}

void LoggerLesen::BereichSetzen()
{
    for (QString &f : felder)
        f = KeinWert;
    QVector<LoggerSitzung *> gewaehlt;
    for (const Zeile &z : std::as_const(zeilen))
        if (z.haken)
            gewaehlt.append(z.sitzung);
    // When the ticked sessions share no range, the fields stay "---" and BereichBeginn and
    // BereichEnde keep whatever gemeinsam left in them.
    if (!LeseBereich::gemeinsam(gewaehlt, BereichBeginn, BereichEnde))
        return;
    // The fields hold whole seconds: the range starts at the first whole second
    // of the common range and ends at its last, so that the range as shown
    // passes the checks against it (a start with a fraction of a second,
    // shown cut to the second, would lie before the common start).
    BereichBeginn = std::ceil(ortszeit(BereichBeginn) * datum::SekundenProTag - SekundenToleranz) /
                    datum::SekundenProTag;
    // The small slack keeps a value that floating point puts just off a whole second on that
    // second. For example, an end at 10:00:59.9996 floors to 10:01:00, and a start at
    // 10:00:00.0004 ceils to 10:00:00.
    BereichEnde = std::floor(ortszeit(BereichEnde) * datum::SekundenProTag + SekundenToleranz) /
                  datum::SekundenProTag;
    // Rounding can empty a range shorter than a second. A start at 10:00:00.3 and an end at
    // 10:00:00.8 become 10:00:01 and 10:00:00, so the fields stay "---".
    if (BereichBeginn <= BereichEnde) {
        felder[StartDatum] = DatumText(m_ctx, BereichBeginn);
        felder[StartZeit] = UhrzeitText(m_ctx, BereichBeginn);
        felder[StoppDatum] = DatumText(m_ctx, BereichEnde);
        felder[StoppZeit] = UhrzeitText(m_ctx, BereichEnde);
    }
}

void LoggerLesen::Nachzaehlen()
{
    // A call made while a count is running returns at once without changing any state.
    if (m_zaehlt)
        return;
    m_zaehlt = true;
    BusVerbindung *v = m_ctx.verbindung;
    qint64 rest = 0;
    // A positive code is shown as a message and leaves the total at zero, and the stop pair is
    // checked only when the start gave no positive code. A negative code shows nothing: with
    // option 1 the range then counts nothing, while option 0 still counts all data.
    const int startCode = PruefeZeitfeld(m_ctx, feld(StartZeit), feld(StartDatum));
    int stoppCode = 0;
    if (startCode > 0) {
        meldung(startCode);
    } else {
        stoppCode = PruefeZeitfeld(m_ctx, feld(StoppZeit), feld(StoppDatum));
        if (stoppCode > 0)
            meldung(stoppCode);
    }
    if (startCode <= 0 && stoppCode <= 0) {
        Datum start = 0, ende = 0;
        const bool bereich = option == 1 && startCode == 0 && stoppCode == 0 && bereichLesen(start, ende);
        for (const Zeile &z : zeilen) {
            if (!z.haken)
                continue;
            if (option == 0)
                rest += LeseBereich::alles().werte(*z.sitzung);
            else if (bereich)
                rest += LeseBereich::zwischen(normalzeit(start), normalzeit(ende)).werte(*z.sitzung);
        }
    }
    // The sum over several loggers is capped at the int32 maximum before it is stored in
    // RestWerte.
    rest = std::min<qint64>(rest, std::numeric_limits<int32_t>::max());
    if (v)
        v->RestWerte = int32_t(rest);
    if (rest > 0) {
        okAktiv = true;
        Zeitfeld sz = feld(StartZeit), sd = feld(StartDatum);
        // The count and loading time are shown only while the start field passes the check against
        // BereichBeginn. Otherwise the text is cleared, though OK stays enabled.
        if (PruefeZeitfeldAb(m_ctx, sz, sd, BereichBeginn) == 0)
            ladeInfo = QString::number(rest) + QLatin1Char(' ') + m_ctx.Text(TextWerte) + QStringLiteral(", ") +
                       m_ctx.Text(TextLadezeit) + QLatin1Char(' ') +
                       (v ? v->Restzeit(int32_t(rest)) : QString::number(rest));
        else
            ladeInfo.clear();
    } else {
        okAktiv = false;
        ladeInfo = m_ctx.Text(listeAnzahl() > 1 && option == 1 ? TextKeinBereich : TextKeineDaten);
    }
    m_zaehlt = false;
}

void LoggerLesen::Haken(int zeile, bool an)
{
    // Rows out of range are ignored. A change refreshes the range fields, because the common range
    // depends on which sessions are ticked, and then refreshes the estimate.
    if (zeile < 0 || zeile >= listeAnzahl())
        return;
    zeilen[zeile].haken = an;
    BereichSetzen();
    Nachzaehlen();
}

void LoggerLesen::Option(int wert)
{
    option = wert == 1 ? 1 : 0;
    Nachzaehlen();
}

void LoggerLesen::FokusErhalten()
{
    // The estimate is redone once for each field exit reported through FeldVerlassenMelden.
    if (!FeldVerlassen)
        return;
    FeldVerlassen = false;
    Nachzaehlen();
}

LoggerLesen::Ausgang LoggerLesen::Ok()
{
    Datum start = 0, ende = 0;
    if (option == 1) {
        int code = PruefeZeitfeld(m_ctx, feld(StartZeit), feld(StartDatum));
        if (code == 0)
            code = PruefeZeitfeld(m_ctx, feld(StoppZeit), feld(StoppDatum));
        if (code > 0) {
            meldung(code);
            return Ausgang::Bleibt;
        }
        if (code < 0 || !bereichLesen(start, ende))
            return Ausgang::Bleibt;   // no range to read ("---")
        if (start > ende) {
            meldung(TextAnfangNachEnde);
            return Ausgang::Bleibt;
        }
        // A start more than the tolerance before the common range is rejected with that range's
        // first time shown, and the focus returns to the start date.
        if (start < BereichBeginn - Toleranz) {
            m_ctx.ZeigeMeldung(m_ctx.Text(TextFruehestens) + DatumText(m_ctx, BereichBeginn) + QLatin1Char(' ') +
                                   UhrzeitText(m_ctx, BereichBeginn) + m_ctx.Text(TextUhrPruefen),
                               mb::Exclamation, caption);
            if (fokus)
                fokus(StartDatum);
            return Ausgang::Bleibt;
        }
        // A start after the common range's last record: no record to read.
        if (start > BereichEnde + Toleranz) {
            m_ctx.ZeigeMeldung(m_ctx.Text(TextKeinDatensatz), mb::Exclamation, caption);
            if (fokus)
                fokus(StartDatum);
            return Ausgang::Bleibt;
        }
    }

    // From here on, every return first calls bereitsLesen(false), so neither the AuslesenAktiv
    // flag nor the toolbar is left in read-out state.
    if (verbergen)
        verbergen();
    bereitsLesen(true);

    bool ungespeichert = false;
    for (const Zeile &z : zeilen)
        ungespeichert = ungespeichert || (z.haken && z.sitzung->ungespeichert());
    // Yes saves each ticked unsaved session in turn and stops at the first one not saved. No reads
    // over the unsaved data. Cancel or any other answer unloads the dialog without reading.
    if (ungespeichert) {
        const int antwort =
            m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert), mb::YesNoCancel + mb::Question, caption);
        if (antwort == mb::Yes) {
            for (const Zeile &z : zeilen) {
                if (!z.haken || !z.sitzung->ungespeichert())
                    continue;
                // Not saved (cancelled, or the save failed): nothing is read over
                // the unsaved data; the dialog comes back.
                if (!speichernUnter || !speichernUnter(*z.sitzung)) {
                    bereitsLesen(false);
                    if (wiederZeigen)
                        wiederZeigen();
                    return Ausgang::Bleibt;
                }
            }
        } else if (antwort != mb::No) {
            bereitsLesen(false);
            Entladen();
            return Ausgang::Entladen;
        }
    }

    // The estimate runs again so that RestWerte matches the final ticks and range before reading.
    Nachzaehlen();
    AllesLesen();
    bereitsLesen(false);
    Entladen();
    return Ausgang::Entladen;
}

void LoggerLesen::AllesLesen()
{
    Datum start = 0, ende = 0;
    AusleseAblauf ablauf(m_ctx);
    // Without the range option, or when the fields do not parse, the pipeline keeps its own range.
    if (option == 1 && bereichLesen(start, ende))
        ablauf.bereich = LeseBereich::zwischen(normalzeit(start), normalzeit(ende));
    for (const Zeile &z : std::as_const(zeilen)) {
        if (!z.haken)
            continue;
        LoggerModell &m = z.sitzung->modell();
        // In single-file mode, a multi-recording logger reads the recording the opener chose.
        if (m.Info_LoggerMehrfach && SingleFile)
            m.Info_LMA_AufzeichnungsIndex = qint16(SF_FileIndex);
        ablauf.lesen(*z.sitzung);
        if (ablauf.abgebrochen())
            break;   // Cancel, or a read error: the other loggers are not read either
    }
}

void LoggerLesen::bereitsLesen(bool an)
{
    m_ctx.flags.AuslesenAktiv = an;
    if (werkzeugleiste)
        werkzeugleiste(!an);
}

void LoggerLesen::Abbrechen()
{
    Cancel = true;
    Entladen();
}

void LoggerLesen::Entladen()
{
    m_ctx.flags.LeseDialogAktiv = false;
}
