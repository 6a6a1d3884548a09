// The direct actions of a logger window (set the clock, reset alarms, stop,
// clear, the stop-and-clear guard) and the recordings list.
#include "logger/LoggerAktionen.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerZustand.h"
#include "logger/LoggerTexte.h"

#include <cmath>

namespace bf = kv::befehl;

namespace {
constexpr int TextLoeschen = 14, TextDaten1 = 770, TextDaten2 = 771, TextZeichnet1 = 772, TextZeichnet2 = 773,
              TextAktiv1 = 774, TextAktiv2 = 775;
constexpr int InfoWerte = 4;   // values of a recording's info: records, end, cycle, start
}

LoggerAktionen::LoggerAktionen(LoggerVerbund &st) : LoggerTeil(st) {}

void LoggerAktionen::UhrStellen()
{
    // The clock is not set while a read-out runs.
    if (m_ctx.flags.AuslesenAktiv)
        return;
    // The time zone is read first so that the summer-time offset added below is current.
    if (m_ctx.zeitzone)
        m_ctx.zeitzone->ZeitzoneLesen();
    double zeit = jetzt() + sommerzeitversatz();
    qint32 nummer = 0;
    const int16_t r = sende(basis(), bf::EchtzeitSetzen, zeit, nummer);
    // The cached clock is stale now, whatever the answer.
    m.LetzteEchtzeitAbfrage = 0;
    m.LetzteEchtzeit = 0;
    if (r < 0)
        busFehler(r, QString(), mb::Exclamation);
    else
        zustand().LeseEchtzeit();   // the window shows the clock as it now runs, not at the next poll
    geaendert();
}

void LoggerAktionen::AlarmReset()
{
    // Each channel's status is written with 0; the first failure shows one message and leaves the
    // remaining channels unwritten.
    for (const LoggerKanal &kanal : m.kanal) {
        qint32 null = 0;
        const int16_t r = sende(kanal.Adresse, bf::StatusSchreiben, null);
        if (r < 0) {
            busFehler(r, QString(), mb::Information);
            break;
        }
    }
    geaendert();
}

bool LoggerAktionen::LoggerStop()
{
    double verzoegerung = 0;
    qint32 art = kv::aufzeichnung::Stopp;
    const int16_t r = sende(basis(), bf::Aufzeichnung, verzoegerung, art);
    if (r < 0)
        busFehler(r, QString(), mb::Exclamation);
    // A multi-recording logger's memory size is read again after stopping; a failed read or a zero
    // keeps the old size.
    if (m.Info_LoggerMehrfach) {
        qint32 groesse = 0;
        if (sende(basis(), bf::SpeichergroesseMehrfach, groesse) >= 0 && groesse > 0)
            m.LoggerMaxDatensaetze = groesse;
    }
    // The state is read again and the settings are marked for reloading even when the stop failed;
    // only the stop command's result is returned.
    zustand().LeseLoggerZustand();
    m.EinstellungenGeladen = false;
    if (m_st.EinstellungenNeuLesen)
        m_st.EinstellungenNeuLesen();
    menuesPruefen();
    geaendert();
    return r >= 0;
}

bool LoggerAktionen::LoggerClear()
{
    if (m.Info_LoggerMehrfach) {
        // Sending -1 deselects any chosen recording before clearing, and the local recording
        // choice is reset to match.
        qint32 keine = -1;
        sende(basis(), bf::AufzeichnungWaehlen, keine);
    }
    m.Info_LMA_AufzeichnungsIndex = 0;
    m.DatenAusAufzeichnung = false;
    m.DatenAufzeichnungsIndex = LoggerModell::KeineAufzeichnung;
    int16_t r = 0;
    // Without data no clear command is sent and r stays 0, so the call returns true.
    if (m.LoggerHasData()) {
        double wert = 0;
        qint32 art = kv::aufzeichnung::Loeschen;
        r = sende(basis(), bf::Aufzeichnung, wert, art);
        if (r < 0) {
            const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r)
                                                  : m_ctx.FehlerWort() + QString::number(r);
            meldung(text, mb::Exclamation, m_ctx.Text(TextLoeschen) + QStringLiteral(": ") + Caption());
        }
    }
    if (m.Info_LoggerMehrfach) {
        qint32 groesse = 0;
        if (sende(basis(), bf::SpeichergroesseMehrfach, groesse) >= 0 && groesse > 0)
            m.LoggerMaxDatensaetze = groesse;
    }
    // Forces AufzeichnungenDarstellen to read the recordings list again.
    m.Info_LMA_InfosGeladen = false;
    zustand().LeseLoggerZustand();
    geaendert();
    return r >= 0;
}

bool LoggerAktionen::StoppUndLoeschenFragen()
{
    const bool daten = m.P_Datensaetze > 0;
    // There are four cases. No data and not recording returns true at once. Data on a halted
    // logger asks to clear. Data while recording only warns and returns false. Recording without
    // data asks to stop and clear.
    if (!daten && !m.LoggerAktiv)
        return true;
    const QString titel = Caption();
    int antwort = mb::No;
    // Both questions end in a cleared memory: Return must not say Yes.
    if (daten && m.P_LoggerHalted) {
        antwort = meldung(m_ctx.Text(TextDaten1) + QLatin1Char('\n') + m_ctx.Text(TextDaten2),
                          mb::YesNo | mb::Question | mb::DefaultButton2, titel, mb::No);
    } else if (daten) {
        meldung(m_ctx.Text(TextZeichnet1) + QLatin1Char('\n') + m_ctx.Text(TextZeichnet2), mb::Exclamation, titel);
        return false;
    } else {
        antwort = meldung(m_ctx.Text(TextAktiv1) + QLatin1Char('\n') + m_ctx.Text(TextAktiv2),
                          mb::YesNo | mb::Question | mb::DefaultButton2, titel, mb::No);
    }
    if (antwort != mb::Yes)
        return false;
    // A halted logger is only cleared; a running one is stopped first, because clearing follows
    // the stop.
    if (m.P_LoggerHalted) {
        LoggerClear();
        m.EinstellungenGeladen = false;
        if (m_st.EinstellungenNeuLesen)
            m_st.EinstellungenNeuLesen();
    } else {
        LoggerStop();
        LoggerClear();
        m.EinstellungenGeladen = false;
        if (m_st.EinstellungenNeuLesen)
            m_st.EinstellungenNeuLesen();
    }
    menuesPruefen();
    return true;
}

void LoggerAktionen::AufzeichnungenDarstellen()
{
    // The list is read once per memory state (LoggerClear resets the flag); data shown from a file
    // skip it.
    if (m.Info_LMA_InfosGeladen || m.P_DatenDatei())
        return;
    a.aufzeichnungenTab = true;
    zustand().LeseLoggerZustand();
    const qint32 anzahl = m.Info_LMA_Anzahl;
    if (anzahl <= 0) {
        m.aufzeichnungen.clear();
        a.aufzeichnungen.clear();
        a.aufzeichnungMarkiert = -1;
        geaendert();
        return;
    }
    // A list longer than the logger's (it was cleared meanwhile) starts afresh.
    if (a.aufzeichnungen.size() > anzahl)
        a.aufzeichnungen.clear();
    m.aufzeichnungen.resize(anzahl);
    // Reading starts after the rows already listed. With 3 rows shown and 5 recordings on the
    // logger, only recordings 3 and 4 are read.
    for (qint32 i = qint32(a.aufzeichnungen.size()); i < anzahl; ++i) {
        qint32 nummer = i;
        // Each recording is selected first; then its info is read with nummer giving the number of
        // values wanted.
        int16_t r = sende(basis(), bf::AufzeichnungWaehlen, nummer);
        double info[InfoWerte] = {};
        if (r >= 0) {
            nummer = InfoWerte;
            r = sende(basis(), bf::AufzeichnungInfo, info[0], nummer);
        }
        // Rows read so far stay listed and the flag stays false, so the next call resumes at the
        // failed recording.
        if (r < 0) {
            busFehler(r, QString(), mb::Exclamation);
            m.Info_LMA_InfosGeladen = false;
            geaendert();
            return;
        }
        Aufzeichnung &auf = m.aufzeichnungen[i];
        // !(x >= 0) also catches NaN, so negative, NaN and too-large counts all give -1.
        auf.AufzeichnungDatensaetze = info[0] >= 2147483648.0 || !(info[0] >= 0) ? -1 : qint32(info[0]);
        auf.AufzeichnungEnde = info[1];
        auf.AufzeichnungZyklus = info[2] >= 1 && info[2] <= 32767 ? qint32(info[2]) : -1;
        // Start is the end minus (records - 1) cycles. For 3 records at 60 s, that is the end
        // minus 120 s, converted to days. When either value is unknown, the end is used.
        auf.AufzeichnungStart =
            auf.AufzeichnungDatensaetze > 0 && auf.AufzeichnungZyklus > 0
                ? auf.AufzeichnungEnde
                      - double(auf.AufzeichnungDatensaetze - 1) * auf.AufzeichnungZyklus / datum::SekundenProTag
                : auf.AufzeichnungEnde;
        AufzeichnungsZeile zeile;
        zeile.nummer = loggertext::ZweiStellen(i + 1);
        zeile.datensaetze = QString::number(auf.AufzeichnungDatensaetze);
        zeile.erste = loggertext::DatumZeitLang(m_ctx, ortszeit(auf.AufzeichnungStart));
        zeile.letzte = loggertext::DatumZeitLang(m_ctx, ortszeit(auf.AufzeichnungEnde));
        zeile.zyklus = auf.AufzeichnungZyklus > 0 ? DauerText(m_ctx, auf.AufzeichnungZyklus)
                                                  : m_ctx.FehlerWort() + QString::number(auf.AufzeichnungZyklus);
        a.aufzeichnungen.append(zeile);
        a.aufzeichnungSichtbar = i;
    }
    m.Info_LMA_InfosGeladen = true;
    m.Info_LMA_AufzeichnungsIndex = qint16(anzahl - 1);
    // A row is highlighted only when the loaded data came from a recording still inside the list.
    a.aufzeichnungMarkiert =
        m.DatenAusAufzeichnung && m.DatenAufzeichnungsIndex >= 0 && m.DatenAufzeichnungsIndex < anzahl
            ? m.DatenAufzeichnungsIndex
            : -1;
    geaendert();
}

void LoggerAktionen::AufzeichnungWaehlen(int zeile)
{
    // A row outside the list falls back to recording 0.
    m.Info_LMA_AufzeichnungsIndex = zeile >= 0 && zeile < m.aufzeichnungen.size() ? qint16(zeile) : 0;
}
