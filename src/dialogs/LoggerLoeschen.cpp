#include "dialogs/LoggerLoeschen.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "dialogs/SteuerFenster.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"

namespace {
constexpr int TextTitel = 602, TextAlleLoeschen = 603;
constexpr qint32 ZustandGestoppt = 0, ZustandZeichnetAuf = 1, ZustandAngehalten = 7;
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
    for (const FensterSlot &fs : std::as_const(fenster)) {
        if (!fs.fenster)
            continue;
        const LoggerModell &m = fs.fenster->modell();
        if (m.P_Basisadresse() == LoggerModell::DateiAdresse || m.P_DatenDatei())
            continue;
        ++busAnzahl;
        if (!m.LoggerHasData())
            continue;
        zeilen.append(Zeile{fs.slot, fs.fenster, fs.fenster->caption(), true});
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

bool LoggerLoeschen::zustandLesen(SteuerFenster &f, qint32 &zustand)
{
    int16_t status = 0;
    double wert = 0;
    zustand = 0;
    const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(f.modell().P_Basisadresse(),
                                                                       kv::befehl::Zustand, status, wert, zustand)
                                       : BusVerbindung::KeineBibliothek;
    if (r >= 0)
        return true;
    fehler = true;
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r) : m_ctx.FehlerWort() + QString::number(r);
    m_ctx.ZeigeMeldung(text, mb::OkOnly | mb::Exclamation, caption);
    return false;
}

void LoggerLoeschen::Ok(bool ohneFrage)
{
    geloescht.clear();
    fehler = false;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    const bool weiter =
        ohneFrage || m_ctx.ZeigeMeldung(m_ctx.Text(TextAlleLoeschen), mb::OkCancel | mb::Question, caption) == mb::Ok;
    if (weiter) {
        // 1. Ticked loggers that record are stopped.
        for (const Zeile &z : std::as_const(zeilen)) {
            if (!z.haken)
                continue;
            qint32 zustand = 0;
            if (!zustandLesen(*z.fenster, zustand))
                break;
            if (zustand == ZustandZeichnetAuf && !z.fenster->steuerung().LoggerStop())
                fehler = true;
        }
        // 2. Halted loggers, and stopped ones that keep recordings, are
        // cleared; a logger that waits for its start (or still records)
        // keeps its memory. Every listed logger's settings are read again.
        for (const Zeile &z : std::as_const(zeilen)) {
            SteuerFenster &f = *z.fenster;
            if (z.haken) {
                qint32 zustand = 0;
                if (!zustandLesen(f, zustand))
                    break;
                const LoggerModell &m = f.modell();
                const bool mehrfachMitAufzeichnungen =
                    m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0 && zustand == ZustandGestoppt;
                if (mehrfachMitAufzeichnungen || zustand == ZustandAngehalten) {
                    if (f.steuerung().LoggerClear())
                        geloescht.append(z.slot);
                    else
                        fehler = true;
                    f.steuerung().AufzeichnungenDarstellen();
                }
            }
            f.Register_EinstellungenLesen();
        }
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
