// Identification of a logger and its properties: the channel count (an
// address of a further channel leads back to channel 1), the system error,
// program identifier and version, ID and type, multi-recording and memory,
// each channel's address and display, then cycle, memory kind, whether a
// recording can be stopped, the designations, the name, and the clock check.
#include "logger/LoggerIdentifikation.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerAktionen.h"
#include "logger/LoggerZustand.h"

#include <cmath>

namespace bf = kv::befehl;

namespace {
// Text numbers for Kontext::Text. TextRing + 1 is also used, for the other memory kind.
constexpr int TextSystemfehler = 727, TextFirmware = 704, TextTyp = 918, TextVersion = 935, TextRing = 958,
              TextUhr1 = 734, TextUhr2 = 735, TextUhr3 = 736;
// A channel ID is looked for at most this many serial numbers back.
constexpr int MaxSchritteZurueck = 9;
}

LoggerIdentifikation::LoggerIdentifikation(LoggerVerbund &st) : LoggerTeil(st) {}

// Reads the status word at `adresse`; with the system-error bit set asks
// (once: an answer already given is taken again) and clears the bit on Yes.
// `antwort` is 0 while nobody answered. False: a transfer failed.
bool LoggerIdentifikation::systemfehlerFragen(qint16 adresse, int leseSchritt, int schreibSchritt,
                                         int &antwort)
{
    qint32 status = 0;
    // A failed status read stops the caller. When the system-error bit is clear, nothing is asked.
    int16_t r = sende(adresse, bf::Status, status);
    if (r < 0) {
        busFehler(r, leseSchritt, mb::Information);
        return false;
    }
    if (!(status & kv::statusbit::Systemfehler))
        return true;
    // antwort is passed by reference, so a second call with the same variable reuses the first
    // answer. The question defaults to No.
    if (antwort == 0)
        antwort = meldung(m_ctx.Text(TextSystemfehler), mb::YesNo | mb::Question, Caption(), mb::No);
    if (antwort != mb::Yes)
        return true;
    // Writes the same status back with only the system-error bit cleared.
    qint32 neu = status & ~kv::statusbit::Systemfehler;
    r = sende(adresse, bf::StatusSchreiben, neu);
    if (r < 0) {
        busFehler(r, schreibSchritt, mb::Information);
        return false;
    }
    return true;
}

bool LoggerIdentifikation::LeseKennung()
{
    // 1. Channel count; an address of a further channel leads back to channel 1.
    qint16 adresse = basis();
    qint32 kanaele = 0;
    int16_t r = sende(adresse, bf::Kanalzahl, kanaele);
    // kv::Unbekannt is not a failure here; the count then falls back to 1 further down.
    if (r < 0 && r != kv::Unbekannt) {
        busFehler(r, LoggerVerbund::Schritt::Kanalzahl, mb::Information);
        return false;
    }
    // A count of -1 marks a further channel's address. Each step takes the ID one serial number
    // back, asks all addresses for that ID's address, and reads that address's channel count.
    // After MaxSchritteZurueck steps the count is reported as implausible.
    for (int schritte = 0; r >= 0 && kanaele == -1; ++schritte) {
        if (schritte == MaxSchritteZurueck) {
            unplausibel(QString::number(kanaele), LoggerVerbund::Schritt::Kanalzahl);
            return false;
        }
        qint32 id = 0;
        r = sende(adresse, bf::IdNummer, id);
        if (r < 0) {
            busFehler(r, LoggerVerbund::Schritt::IdNummer, mb::Information);
            return false;
        }
        // kennung::weiter with -1 gives the previous ID; 0 means there is none, which is reported
        // as implausible.
        const quint32 vorher = kennung::weiter(quint32(id), -1);
        if (vorher == 0) {
            unplausibel(kennung::text(quint32(id)), LoggerVerbund::Schritt::IdNummer);
            return false;
        }
        qint32 gefunden = qint32(vorher);
        r = sende(kv::adresse::Alle, bf::AdresseLesen, gefunden);
        // For the address lookup, any nonzero result fails, not only a negative one.
        if (r != 0) {
            busFehler(r, LoggerVerbund::Schritt::AdresseLesen, mb::Information);
            return false;
        }
        if (gefunden < 0 || gefunden > kv::adresse::Hoechste) {
            unplausibel(QString::number(gefunden), LoggerVerbund::Schritt::AdresseLesen);
            return false;
        }
        adresse = qint16(gefunden);
        kanaele = 0;
        r = sende(adresse, bf::Kanalzahl, kanaele);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, LoggerVerbund::Schritt::Kanalzahl, mb::Information);
            return false;
        }
    }
    // With no count (unknown command) or a count of 0, the module counts as having one channel.
    if (r < 0 || kanaele == 0)
        kanaele = 1;
    // 2. The channel arrays (checked: a module has 1 to 10 channels).
    m_st.setzeAdresse(adresse);
    if (!m.setzeKanalzahl(kanaele)) {
        unplausibel(QString::number(kanaele), LoggerVerbund::Schritt::Kanalzahl);
        return false;
    }
    a.messwerte.resize(kanaele);

    // 3. The memory read pointer back to its start.
    qint32 zeiger = -1;
    r = sende(adresse, bf::LeseZeiger, zeiger);
    // A failed pointer reset is reported, but identification goes on.
    if (r < 0)
        busFehler(r, LoggerVerbund::Schritt::LoggerOffset, mb::Information);

    // 4. System error on channel 1.
    int antwort = 0;
    // antwort starts at 0, so channel 1's check always asks when its bit is set; step 9 reuses the
    // answer.
    if (!systemfehlerFragen(adresse, LoggerVerbund::Schritt::Systemstatus, LoggerVerbund::Schritt::SystemstatusRuecksetzen, antwort))
        return false;

    // 5. Program identifier and version.
    double version = 0;
    qint32 kennungNr = 0;
    r = sende(adresse, bf::Programmkennung, version, kennungNr);
    if (r < 0) {
        busFehler(r, LoggerVerbund::Schritt::Programmkennung, mb::Information);
        return false;
    }
    m.ProgVersion = version;
    m.ProgKennung = kennungNr;
    // The version is handled in tenths: 52 gives v10 52 and shows "5.2", while 0 or below shows
    // "?".
    const long v10 = std::lround(version);
    // For program identifier 32 at version 52 or 53, the TextFirmware notice is shown and
    // identification continues.
    if (kennungNr == 32 && (v10 == 52 || v10 == 53))
        meldung(m_ctx.Text(TextFirmware), mb::Information, Caption());
    // The standard-signal button is offered only for program identifier 75.
    a.normsignalKnopf = kennungNr == 75;

    // 6. ID and type.
    qint32 id = 0;
    r = sende(adresse, bf::IdNummer, id);
    if (r < 0) {
        busFehler(r, LoggerVerbund::Schritt::IdNummer, mb::Information);
        return false;
    }
    m.ID = quint32(id);
    // Without a bus connection the type text stays empty, and then so does its label.
    m.P_LoggerTyp = m_ctx.verbindung ? m_ctx.verbindung->TypText(id) : QString();
    a.idText = kennung::text(m.ID);
    a.typText = m.P_LoggerTyp;
    a.typBeschriftung = m.P_LoggerTyp.trimmed().isEmpty() ? QString() : m_ctx.Text(TextTyp);
    a.versionText = m_ctx.Text(TextVersion) + QStringLiteral(": ")
                    + (v10 > 0 ? QString::number(v10 / 10) + QLatin1Char('.') + QString::number(v10 % 10)
                               : QStringLiteral("?"));

    // 7. Multi-recording and memory size.
    qint32 anzahl = 0;
    // Multi-recording counts as present exactly when the recordings-count command answers 0. That
    // choice also selects which memory-size command is sent.
    m.Info_LoggerMehrfach = sende(adresse, bf::AufzeichnungenZahl, anzahl) == 0;
    qint32 groesse = 0;
    r = sende(adresse, m.Info_LoggerMehrfach ? bf::SpeichergroesseMehrfach : bf::SpeichergroesseEinzeln, groesse);
    if (r < 0 && r != kv::Unbekannt) {
        busFehler(r, LoggerVerbund::Schritt::Speichergroesse, mb::Information);
        return false;
    }
    // An unknown command or a size of 0 or below is stored as 0.
    m.LoggerMaxDatensaetze = r >= 0 && groesse > 0 ? groesse : 0;

    // 8. Every channel: its ID (counted on in decimal), address and display.
    for (int k = 0; k < m.P_Serien(); ++k) {
        LoggerKanal &kanal = m.kanal[k];
        // A channel ID of 0 is implausible unless the logger's own ID is 0 too.
        const quint32 kid = m.KanalId(k);
        if (kid == 0 && m.ID != 0) {
            unplausibel(kennung::text(m.ID), LoggerVerbund::Schritt::IdNummer);
            return false;
        }
        kanal.IDText = kennung::text(kid);
        // Channel 1's ID is already in idText from step 6, so only further channels are appended.
        if (k > 0)
            a.idText += QStringLiteral(" - ") + kanal.IDText;
        qint32 kadresse = qint32(kid);
        r = sende(kv::adresse::Alle, bf::AdresseLesen, kadresse);
        if (r != 0) {
            busFehler(r, LoggerVerbund::Schritt::AdresseLesen, mb::Information);
            return false;
        }
        if (kadresse < 0 || kadresse > kv::adresse::Hoechste) {
            unplausibel(QString::number(kadresse), LoggerVerbund::Schritt::AdresseLesen);
            return false;
        }
        kanal.Adresse = qint16(kadresse);
        qint32 dp = 0;
        r = sende(kanal.Adresse, bf::Dezimalpunkt, dp);
        if (r < 0) {
            busFehler(r, LoggerVerbund::Schritt::Dezimalpunkt, mb::Information);
            return false;
        }
        kanal.DP = dp;
        qint32 leer = 0;
        double wert = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMin, wert, leer);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, LoggerVerbund::Schritt::AnzeigeMin, mb::Information);
            return false;
        }
        // Display minimum, maximum, unit and measure kind are optional: an unknown command stores
        // 0, and any other failure stops identification.
        kanal.AnzeigeMin = r >= 0 ? wert : 0;
        wert = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMax, wert, leer);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, LoggerVerbund::Schritt::AnzeigeMax, mb::Information);
            return false;
        }
        kanal.AnzeigeMax = r >= 0 ? wert : 0;
        qint32 einheit = 0;
        r = sende(kanal.Adresse, bf::AnzeigeEinheit, einheit);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, LoggerVerbund::Schritt::AnzeigeEinheit, mb::Information);
            return false;
        }
        // Only the low 15 bits are kept as the unit number.
        kanal.Einheit = r >= 0 ? (einheit & 0x7FFF) : 0;
        kanal.EinheitText = m_ctx.verbindung ? m_ctx.verbindung->TextEinheit(kanal.Einheit) : QString();
        qint32 messart = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMessart, messart);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, LoggerVerbund::Schritt::AnzeigeMessart, mb::Information);
            return false;
        }
        // An unknown measure kind stays kv::Unbekannt and is shown as "---".
        kanal.Messart = r == kv::Unbekannt ? qint32(kv::Unbekannt) : messart;
        kanal.MessartText = kanal.Messart == kv::Unbekannt
                                ? QStringLiteral("---")
                                : (m_ctx.verbindung ? m_ctx.verbindung->TextMessart(kanal.Messart) : QString());
    }

    // 9. System error on channel 2: the answer for channel 1 holds for it.
    if (m.P_Serien() > 1
        && !systemfehlerFragen(m.kanal[1].Adresse, LoggerVerbund::Schritt::Status2, LoggerVerbund::Schritt::SystemstatusRuecksetzen2, antwort))
        return false;
    // Reports the change so the window copies the new header and measured-value columns.
    geaendert();
    return true;
}

bool LoggerIdentifikation::LeseEigenschaften()
{
    const qint16 adresse = basis();
    // 1. Cycle.
    qint32 zyklus = 0;
    int16_t r = sende(adresse, bf::ZyklusLesen, zyklus);
    if (r < 0) {
        busFehler(r, LoggerVerbund::Schritt::Loggerzyklus, mb::Information);
        return false;
    }
    // The cycle is stored as read; a failure stops before any other property changes.
    m.P_Zykluszeit = zyklus;

    // 2. Memory kind and whether a recording can be stopped.
    bool ok = true;
    // Reset first, so that only a readable flag of 1 makes the recording not stoppable.
    m.P_IsNotStopable = false;
    double flagNr = kv::flag::Ringspeicher;
    qint32 flag = 0;
    // When the ring-memory flag is readable, a value of 1 means ring memory, and the not-stoppable
    // flag must then be read as well. An unknown command assumes ring memory and stoppable. Any
    // other failure is reported, keeps the previous ring setting, and the remaining steps still
    // run with the result false.
    r = sende(adresse, bf::KonfigFlagLesen, flagNr, flag);
    if (r >= 0) {
        m.LoggerRingMemory = flag == 1;
        flagNr = kv::flag::NichtStoppbar;
        flag = 0;
        r = sende(adresse, bf::KonfigFlagLesen, flagNr, flag);
        if (r < 0) {
            busFehler(r, LoggerVerbund::Schritt::Konfig48, mb::Information);
            return false;
        }
        m.P_IsNotStopable = flag == 1;
    } else if (r == kv::Unbekannt) {
        m.LoggerRingMemory = true;
    } else {
        busFehler(r, LoggerVerbund::Schritt::Konfig49, mb::Information);
        ok = false;
    }
    // TextRing names ring memory; the text after it names the other kind.
    m.LoggerMemoryType = m_ctx.Text(m.LoggerRingMemory ? TextRing : TextRing + 1);

    // 3. Designations.
    for (int k = 0; k < m.P_Serien(); ++k) {
        QString text;
        int16_t status = 0;
        qint32 nummer = 0;
        // Without a bus connection, the result is BusVerbindung::KeineBibliothek and is handled
        // like any other transfer result.
        r = m_ctx.verbindung ? m_ctx.verbindung->UebertragenString(m.kanal[k].Adresse, bf::BezeichnerLesen, status,
                                                                   text, nummer)
                             : BusVerbindung::KeineBibliothek;
        // LoggerBezeichner is overwritten on each channel, so the last channel's answer decides
        // it. An unknown command clears that channel's designation.
        if (r == kv::Unbekannt) {
            m.LoggerBezeichner = false;
            m.kanal[k].Bezeichner.clear();
        } else if (r < 0) {
            busFehler(r, LoggerVerbund::Schritt::Bezeichner, mb::Information);
            return false;
        } else {
            m.LoggerBezeichner = true;
            m.kanal[k].Bezeichner = text;
        }
    }

    // 4. The name from the designations; show; one clock poll.
    if (!m.P_DatenDatei() && m.LoggerBezeichner && m.MyName.isEmpty())
        m.MyName = m.NameAusBezeichnern();
    ZeigeEigenschaften();
    // The column titles are shown first; then one clock read fills P_Loggertime for the check
    // below.
    zustand().LeseEchtzeit();

    // 5. Clock check: ten minutes apart or more asks to set it.
    if (m.P_IsEchtzeitLogger && !m_st.UhrPruefungAus && !m_st.still()) {
        // Both times are in days, so multiplying by seconds per day gives seconds. Example: 0.007
        // days apart is about 605 s, which rounds to at least 600 and asks.
        const double abstandSekunden = std::fabs(jetzt() - m.P_Loggertime) * datum::SekundenProTag;
        if (std::llround(abstandSekunden) >= 600) {
            // The 10 in the question matches the 600-second threshold.
            const QString text = m_ctx.Text(TextUhr1) + QStringLiteral("10") + m_ctx.Text(TextUhr2) + QLatin1Char('\n')
                                 + m_ctx.Text(TextUhr3);
            const QString titel = kennung::text(m.ID) + QLatin1Char(' ') + m.P_LoggerTyp;
            // Only a Yes sets the logger's clock, through LoggerAktionen.
            if (m_ctx.ZeigeMeldung(text, mb::YesNo | mb::Question, titel) == mb::Yes)
                aktionen().UhrStellen();
        }
    }
    geaendert();
    // False only after the memory-flag failure of step 2; the other failures return earlier.
    return ok;
}

void LoggerIdentifikation::ZeigeEigenschaften()
{
    // One measured-value column per channel, titled with its designation when the logger has
    // designations, otherwise with its ID.
    a.messwerte.resize(m.P_Serien());
    for (int k = 0; k < m.P_Serien(); ++k) {
        MesswertSpalte &s = a.messwerte[k];
        s.bezeichner = m.LoggerBezeichner ? m.kanal[k].Bezeichner : m.kanal[k].IDText;
        s.messart = m.kanal[k].MessartText;
    }
    // idText is rebuilt from the start, so repeated calls do not append the IDs twice.
    a.idText = kennung::text(m.ID);
    for (int k = 1; k < m.P_Serien(); ++k)
        a.idText += QStringLiteral(" - ") + m.kanal[k].IDText;
    a.typText = m.P_LoggerTyp;
    // A data file's window names the type as a live logger's does.
    a.typBeschriftung = m.P_LoggerTyp.trimmed().isEmpty() ? QString() : m_ctx.Text(TextTyp);
    // The clock button and the recordings tab are offered only in live windows, never for a data
    // file.
    a.uhrKnopf = !m.P_DatenDatei() && m.P_IsEchtzeitLogger;
    a.aufzeichnungenTab = !m.P_DatenDatei() && m.Info_LoggerMehrfach;
    // The logger table and state label are refreshed through LoggerZustand before the change is
    // reported.
    zustand().ZeigeLoggerinfo();
    geaendert();
}
