/*
 * Clears loggers' memories in two passes over the same list of entries. The first pass stops the
 * chosen loggers that are recording. The second pass reads each chosen logger's state again,
 * clears it when it is halted or is a stopped multi-recording logger, and has every entry's
 * settings reread. geloescht and fehler collect the outcome for the caller.
 */
#include "ablauf/LoeschAblauf.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

namespace {
constexpr qint32 ZustandGestoppt = 0, ZustandZeichnetAuf = 1, ZustandAngehalten = 7;
} // namespace

LoeschAblauf::LoeschAblauf(Kontext &ctx) : m_ctx(ctx) {}

bool LoeschAblauf::zustandLesen(LoggerSitzung &s, qint32 &zustand)
{
    int16_t status = 0;
    double wert = 0;
    zustand = 0;
    // Without a connection, the missing-library code is used as the result, so the failure is
    // reported the same way as a bus error.
    const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(s.modell().P_Basisadresse(),
                                                                       kv::befehl::Zustand, status, wert, zustand)
                                       : BusVerbindung::KeineBibliothek;
    if (r >= 0)
        return true;
    fehler = true;
    // Without a connection, the message is the context's error word followed by the raw code.
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r) : m_ctx.FehlerWort() + QString::number(r);
    m_ctx.ZeigeMeldung(text, mb::OkOnly | mb::Exclamation, titel);
    return false;
}

void LoeschAblauf::ausfuehren(const QVector<Posten> &posten)
{
    geloescht.clear();
    fehler = false;
    // 1. Chosen loggers that record are stopped.
    for (const Posten &p : posten) {
        if (!p.gewaehlt)
            continue;
        qint32 zustand = 0;
        // A failed state read ends the first pass, and later chosen loggers are not stopped. The
        // second pass still runs.
        if (!zustandLesen(*p.sitzung, zustand))
            break;
        if (zustand == ZustandZeichnetAuf && !p.sitzung->steuerung().LoggerStop())
            fehler = true;
    }
    // 2. Halted loggers, and stopped ones that keep recordings, are cleared;
    // a logger that waits for its start (or still records) keeps its memory.
    // Every listed logger's settings are read again.
    for (const Posten &p : posten) {
        LoggerSitzung &s = *p.sitzung;
        if (p.gewaehlt) {
            qint32 zustand = 0;
            // A failed state read ends the whole second pass. Later entries, including unchosen
            // ones, then get no settings reread.
            if (!zustandLesen(s, zustand))
                break;
            const LoggerModell &m = s.modell();
            const bool mehrfachMitAufzeichnungen =
                m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0 && zustand == ZustandGestoppt;
            if (mehrfachMitAufzeichnungen || zustand == ZustandAngehalten) {
                if (s.steuerung().LoggerClear())
                    geloescht.append(&s);
                else
                    fehler = true;
                // The recordings are shown again whether or not the clear succeeded.
                s.steuerung().AufzeichnungenDarstellen();
            }
        }
        // Runs for chosen and unchosen entries alike.
        s.einstellungenNeuLesen();
    }
}
