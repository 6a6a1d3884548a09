/*
 * Holds the state of the start form and turns its actions into a start run. Laden lists every
 * non-file session of the open windows while the bus connection is open, sets the start fields to
 * the present minute and takes the memory kind and interval from the first row. Tick keeps the
 * clock labels current and moves unedited start fields forward once they fall behind. Ok checks
 * the start fields and the interval, then hands the ticked sessions to StartAblauf and keeps its
 * results.
 */
#include "dialogs/LoggerStarten.h"

#include "base/Eingabepruefung.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"

#include <cmath>

namespace {
constexpr int TextTitel = 16, TextIntervallUngueltig = 737;
constexpr int StandardIntervall = 900;
} // namespace

LoggerStarten::LoggerStarten(Kontext &ctx) : m_ctx(ctx) {}

Datum LoggerStarten::jetzt() const
{
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

void LoggerStarten::meldung(int text, int stil, const QString &titel)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(text), stil, titel);
}

// Today and the present time cut to the minute, in the locale's short form.
void LoggerStarten::startfelderAufJetzt()
{
    // jetzt() counts days, so ×1440 gives minutes; the 1e-6 keeps a value a hair below a whole
    // minute from flooring one minute too low. Example: 0.5 days → 720 minutes → 0.5.
    const Datum minute = std::floor(jetzt() * 1440.0 + 1e-6) / 1440.0;
    startDatum = DatumText(m_ctx, minute);
    // hh:mm:ss with the locale's separator, without the seconds.
    const QString lang = UhrzeitText(m_ctx, minute);
    // The digits of hh:mm:ss take 6 characters, and the rest is two separators. Example:
    // "12:30:00" has size 8, so trenner is 1 and left(8 − 1 − 2) gives "12:30".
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
    // Without an open connection no row is made, so the list stays empty and okAktiv ends up
    // false.
    if (m_ctx.verbindung && m_ctx.verbindung->AnschlussOffen) {
        for (LoggerSitzung *s : std::as_const(sitzungen)) {
            if (!s)
                continue;
            LoggerModell &m = s->modell();
            // Sessions read from a data file are not live loggers and cannot be started.
            if (m.P_DatenDatei())
                continue;
            Zeile z;
            z.slot = s->slot();
            z.sitzung = s;
            z.name = s->titel();
            z.bezeichnerZahl = m.P_BezeichnerZahl();
            for (int k = 0; k < z.bezeichnerZahl; ++k)
                z.bezeichner << m.P_Bezeichner(k);
            zeilen.append(z);
            // The external trigger is offered only if every listed logger supports it. With no
            // rows it stays visible.
            externSichtbar = externSichtbar && StartAblauf::LoggerUnterstuetztExternenStart(m.ID);
        }
    }
    // Memory kind and interval follow the first row. A cycle time of zero or less keeps the
    // default of 900 seconds.
    if (!zeilen.isEmpty()) {
        const LoggerModell &erster = zeilen.first().sitzung->modell();
        ringspeicher = erster.LoggerRingMemory;
        if (erster.P_Zykluszeit > 0)
            intervall = DauerText(m_ctx, erster.P_Zykluszeit);
    }
    listeSichtbar = zeilen.size() != 1;
    okAktiv = !zeilen.isEmpty();
    // Both run here so that the form shows the span and the clock as soon as it opens.
    zeitraumZeigen();
    Tick();
}

void LoggerStarten::Tick()
{
    const Datum t = jetzt();
    aktuellDatum = DatumText(m_ctx, t);
    aktuellZeit = UhrzeitText(m_ctx, t);
    // Once the user has typed into a start field, the timer leaves both fields alone.
    if (StartFeldBearbeitet)
        return;
    // Checked without moving the focus: the timer must not pull it around.
    Zeitfeld zeit{startZeit, true, {}}, tag{startDatum, true, {}};
    // Start fields that do not pass the check are not corrected.
    if (PruefeZeitfeld(m_ctx, zeit, tag) != 0)
        return;
    Datum d = 0, z = 0;
    const Datum minute = std::floor(t * 1440.0 + 1e-6) / 1440.0;
    // A start time earlier than the present minute (1e-7 absorbs rounding) is reset to now, so
    // untouched fields follow the clock forward.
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
    // A span is shown only when every row has the same maximum record count. Example: 900 s × 1000
    // records gives 900000 s. It stays empty if the interval cannot be read or the count is zero
    // or less.
    const qint32 m = zeilen.first().sitzung->modell().LoggerMaxDatensaetze;
    for (const Zeile &z : std::as_const(zeilen))
        if (z.sitzung->modell().LoggerMaxDatensaetze != m)
            return;
    const qint32 s = ZyklusAusText(intervall);
    if (m > 0 && s > 0)
        zeitraum = ZeitraumText(m_ctx, double(s) * double(m));
}

// Cancelling changes nothing here. Rows and fields stay as they were.
void LoggerStarten::Abbrechen()
{
}

LoggerStarten::Ausgang LoggerStarten::Ok()
{
    ergebnisse.clear();
    QVector<LoggerSitzung *> lauf;
    for (Zeile &z : zeilen)
        if (z.haken)
            lauf.append(z.sitzung);

    // 1. The start fields.
    Zeitfeld zeit{startZeit, true, [this] { if (fokus) fokus(StartZeit); }};
    Zeitfeld tag{startDatum, true, [this] { if (fokus) fokus(StartDatum); }};
    // The lambdas let the check focus the field it rejects. A positive code is also the text
    // number of the message.
    const int code = PruefeZeitfeld(m_ctx, zeit, tag);
    if (code > 0) {
        meldung(code, mb::Exclamation, produkt::Name);
        return Ausgang::Bleibt;
    }

    // 2. The interval.
    const qint32 sekunden = ZyklusAusText(intervall);
    if (sekunden <= 0) {
        meldung(TextIntervallUngueltig, mb::Exclamation, produkt::Name);
        if (fokus)
            fokus(Intervall);
        return Ausgang::Bleibt;
    }

    // 3.-12. The start at the time the fields show; a field that shows "---" starts now.
    StartAblauf start(m_ctx);
    start.ausloeser = ausloeser;
    start.sekunden = sekunden;
    start.ringspeicher = ringspeicher;
    Datum tagWert = 0, zeitWert = 0;
    // If either field cannot be read (for example "---"), the start time is the present moment.
    start.startzeit = DatumZeitLesen(m_ctx, startDatum, tagWert) && DatumZeitLesen(m_ctx, startZeit, zeitWert)
                          ? tagWert + zeitWert
                          : jetzt();
    // Each of the three callbacks is optional. Hiding the dialog around the save keeps it out of
    // the way of the save form.
    start.speichernUnter = [this](LoggerSitzung &s) {
        if (verbergen)
            verbergen();
        if (speichernUnter)
            speichernUnter(s);
        if (wiederZeigen)
            wiederZeigen();
    };
    const StartAblauf::Ausgang a = start.ausfuehren(lauf);
    // Loggers whose recording cannot be stopped are unticked.
    for (Zeile &zeile : zeilen)
        if (start.ausgelassen.contains(zeile.sitzung))
            zeile.haken = false;
    // Results are copied even when the run failed, so the form can show them while the dialog
    // stays open.
    ergebnisse = start.ergebnisse;
    return a == StartAblauf::Ausgang::Fehler ? Ausgang::Bleibt : Ausgang::Entladen;
}
