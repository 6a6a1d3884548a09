/*
 * Offers the bus loggers of the open windows for clearing and clears the ticked ones through
 * LoeschAblauf. Laden needs no open connection. Ok asks once for all rows, passes every row with
 * its tick so the pipeline sees the unticked ones too, and collects the cleared slots and the
 * failure flag. Ok and Abbrechen both end by closing the port unless a connection is open.
 */
#include "dialogs/LoggerLoeschen.h"

#include "ablauf/LoeschAblauf.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"

namespace {
constexpr int TextTitel = 602, TextAlleLoeschen = 603;
} // namespace

LoggerLoeschen::LoggerLoeschen(Kontext &ctx) : m_ctx(ctx) {}

void LoggerLoeschen::Laden()
{
    caption = m_ctx.Text(TextTitel);
    zeilen.clear();
    busAnzahl = 0;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // No open connection is needed for the list: it comes from the windows.
    for (LoggerSitzung *s : std::as_const(sitzungen)) {
        if (!s)
            continue;
        const LoggerModell &m = s->modell();
        // Sessions at the file address or backed by a data file are skipped. The rest count in
        // busAnzahl even without data, but only those with data become rows.
        if (m.P_Basisadresse() == LoggerModell::DateiAdresse || m.P_DatenDatei())
            continue;
        ++busAnzahl;
        if (!m.LoggerHasData())
            continue;
        zeilen.append(Zeile{s->slot(), s, s->titel(), true});
    }
    okAktiv = !zeilen.isEmpty();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}

void LoggerLoeschen::Haken(int zeile, bool an)
{
    if (zeile >= 0 && zeile < zeilen.size())
        zeilen[zeile].haken = an;
}

void LoggerLoeschen::Ok()
{
    geloescht.clear();
    fehler = false;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // Cancel is the default: Return never clears a memory.
    if (m_ctx.ZeigeMeldung(m_ctx.Text(TextAlleLoeschen), mb::OkCancel | mb::Question | mb::DefaultButton2, caption)
        == mb::Ok) {
        LoeschAblauf loeschen(m_ctx);
        loeschen.titel = caption;
        QVector<LoeschAblauf::Posten> posten;
        for (const Zeile &z : std::as_const(zeilen))
            posten.append({z.sitzung, z.haken});
        loeschen.ausfuehren(posten);
        fehler = loeschen.fehler;
        for (const LoggerSitzung *s : std::as_const(loeschen.geloescht))
            geloescht.append(s->slot());
    }
    anschlussSchliessen();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}

void LoggerLoeschen::Abbrechen()
{
    anschlussSchliessen();
}

// The port closes again when no connection is in use.
void LoggerLoeschen::anschlussSchliessen()
{
    if ((!m_ctx.verbindung || !m_ctx.verbindung->AnschlussOffen) && m_ctx.bus)
        m_ctx.bus->KVCloseCom();
}
