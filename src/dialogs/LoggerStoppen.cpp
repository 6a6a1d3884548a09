/*
 * Holds the state of the stop form. Laden raises the context's read-dialog flag, counts the live
 * sessions and lists those that are recording and not halted. Ok hides the dialog and passes the
 * ticked sessions to StoppAblauf. If a question there is cancelled, the flag stays set and the
 * dialog is shown again. Otherwise Entladen, which Abbrechen also calls, lowers the flag.
 */
#include "dialogs/LoggerStoppen.h"

#include "ablauf/StoppAblauf.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"

namespace {
constexpr int TextTitel = 15;
} // namespace

LoggerStoppen::LoggerStoppen(Kontext &ctx) : m_ctx(ctx) {}

void LoggerStoppen::Laden()
{
    // The flag is raised before the connection check, so it stays raised even when nothing can be
    // listed. It is lowered only by Entladen.
    m_ctx.flags.LeseDialogAktiv = true;
    caption = m_ctx.Text(TextTitel);
    zeilen.clear();
    liveAnzahl = 0;
    okAktiv = false;
    if (!m_ctx.verbindung || !m_ctx.verbindung->AnschlussOffen)
        return;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    for (LoggerSitzung *s : std::as_const(sitzungen)) {
        if (!s || s->modell().P_DatenDatei())
            continue;
        // Every non-file session counts, whether or not it records, so sofort() needs the single
        // live logger to be the listed one.
        ++liveAnzahl;
        const LoggerModell &m = s->modell();
        // Loggers that are not active, or that are halted, have nothing to stop.
        if (!m.LoggerAktiv || m.P_LoggerHalted)
            continue;
        Zeile z;
        z.slot = s->slot();
        z.sitzung = s;
        z.name = s->titel();
        z.bezeichnerZahl = m.P_BezeichnerZahl();
        for (int k = 0; k < z.bezeichnerZahl; ++k)
            z.bezeichner << m.P_Bezeichner(k);
        zeilen.append(z);
    }
    okAktiv = !zeilen.isEmpty();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}

void LoggerStoppen::Haken(int zeile, bool an)
{
    if (zeile >= 0 && zeile < zeilen.size())
        zeilen[zeile].haken = an;
}

LoggerStoppen::Ausgang LoggerStoppen::Ok()
{
    if (verbergen)
        verbergen();
    StoppAblauf stopp(m_ctx);
    // The single-logger case runs the stop as one item.
    stopp.einzeln = sofort();
    stopp.speichernUnter = speichernUnter;
    QVector<LoggerSitzung *> gewaehlt;
    for (const Zeile &z : std::as_const(zeilen))
        if (z.haken)
            gewaehlt.append(z.sitzung);
    // A cancel returns without Entladen, so the busy flag stays up while the dialog is shown
    // again.
    if (stopp.ausfuehren(gewaehlt) == StoppAblauf::Ausgang::Abgebrochen)
        return Ausgang::WiederZeigen;
    Entladen();
    return Ausgang::Entladen;
}

void LoggerStoppen::Abbrechen()
{
    Entladen();
}

void LoggerStoppen::Entladen()
{
    m_ctx.flags.LeseDialogAktiv = false;
}
