#include "dialogs/LoggerStoppen.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "dialogs/SteuerFenster.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"

namespace {
constexpr int TextTitel = 15, TextUngespeichert = 722, TextLoeschtDaten = 779, TextWirklichStoppen = 780;
} // namespace

LoggerStoppen::LoggerStoppen(Kontext &ctx) : m_ctx(ctx) {}

void LoggerStoppen::Laden()
{
    m_ctx.flags.LeseDialogAktiv = true;
    caption = m_ctx.Text(TextTitel);
    zeilen.clear();
    liveAnzahl = 0;
    okAktiv = false;
    if (!m_ctx.verbindung || !m_ctx.verbindung->AnschlussOffen)
        return;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    for (const FensterSlot &fs : std::as_const(fenster)) {
        if (!fs.fenster || fs.fenster->modell().P_DatenDatei())
            continue;
        ++liveAnzahl;
        const LoggerModell &m = fs.fenster->modell();
        if (!m.LoggerAktiv || m.P_LoggerHalted)
            continue;
        Zeile z;
        z.slot = fs.slot;
        z.fenster = fs.fenster;
        z.name = fs.fenster->caption();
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
    const bool einzeln = sofort();
    const int knoepfe = einzeln ? mb::YesNo : mb::YesNoCancel;
    for (const Zeile &z : std::as_const(zeilen)) {
        if (!z.haken)
            continue;
        SteuerFenster &f = *z.fenster;
        LoggerModell &m = f.modell();
        f.steuerung().LeseLoggerZustand();
        if (!m.LoggerAktiv || m.P_LoggerHalted)
            continue;
        if (f.ungespeichert()) {
            const int antwort = m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert),
                                                   einzeln ? mb::YesNo : mb::YesNoCancel | mb::Question, f.caption());
            if (antwort == mb::Cancel)
                return Ausgang::WiederZeigen;
            if (antwort == mb::Yes)
                f.DateiSpeichernUnter();
        }
        // A logger without clock loses what it recorded.
        const QString frage = m.P_IsEchtzeitLogger ? m_ctx.Text(TextWirklichStoppen)
                                                   : m_ctx.Text(TextLoeschtDaten) + QLatin1Char('\n')
                                                         + m_ctx.Text(TextWirklichStoppen);
        const int antwort = m_ctx.ZeigeMeldung(frage, knoepfe | mb::Question, f.caption());
        if (antwort == mb::Cancel)
            return Ausgang::WiederZeigen;
        if (antwort == mb::Yes)
            f.steuerung().LoggerStop();
    }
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
