// The live part of a logger window: the clock poll of the main timer, the
// full state read, the state text, the logger table, the battery and the
// measured values.
#include "logger/LoggerZustand.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zahlen.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerTexte.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf = kv::befehl;

namespace {
// Numbers of texts fetched through m_ctx.Text for messages, table cells and state lines.
constexpr int TextVerbindungWeg = 703, TextKeineDaten = 778, TextLesen1 = 782, TextLesen2 = 783,
              TextAufzeichnungen = 601, TextFrei = 869, TextRing = 958, TextStopVoll = 959, TextUm = 964,
              TextGestoppt = 670, TextZeichnetAuf = 671, TextBereit = 672, TextWartetAlarm = 673,
              TextWartetExtern = 674, TextStartNach = 675, TextWennAlarm = 676, TextWennExtern = 677,
              TextStartUm = 678, TextAngehalten = 679, TextFehler = 702;
// The clock is read again when the last read lies further away than this.
constexpr double EchtzeitCache = 1.0 / 2880.0;
// Live values above this are measuring errors.
constexpr double LiveFehlerGrenze = 13056;
// Recordings a logger may report (the selected one is a 16-bit index).
constexpr qint32 MaxAufzeichnungen = std::numeric_limits<qint16>::max();
}

LoggerZustand::LoggerZustand(LoggerVerbund &st) : LoggerTeil(st) {}

// Checks a bus answer for a lost connection. If the connection is lost, it shows the warning under
// the window caption and returns true, so the caller stops its sequence and returns false itself.
bool LoggerZustand::verbindungWeg(int16_t r)
{
    if (!kv::IstVerbindungWeg(r))
        return false;
    meldung(m_ctx.Text(TextVerbindungWeg), mb::Exclamation, Caption());
    return true;
}

// One poll of the main timer. It returns false only when the connection is lost. Every other
// outcome, errors included, returns true after the holder is told that the record changed.
bool LoggerZustand::LeseEchtzeit()
{
    using Z = LoggerAnzeige::Zeile;
    // A data file has no clock to poll, so the time cell is emptied and the poll ends here.
    if (m.P_DatenDatei()) {
        a.loggerTabelle[Z::Loggerzeit].clear();
        geaendert();
        return true;
    }
    const Datum jetzt = this->jetzt();

    // 2. The clock, read at most every 30 seconds; in between it runs on with the PC.
    int16_t r = kv::Unbekannt;
    Datum loggerzeit = 0;
    if (m.P_IsEchtzeitLogger) {
        // The difference is taken as an absolute value, so a PC clock set back also forces a read.
        if (std::fabs(m.LetzteEchtzeitAbfrage - jetzt) > EchtzeitCache) {
            double wert = 0;
            qint32 nummer = 0;
            r = sende(basis(), bf::EchtzeitLesen, wert, nummer);
            if (r >= 0) {
                m.LetzteEchtzeitAbfrage = jetzt;
                m.LetzteEchtzeit = ortszeit(wert);
                loggerzeit = m.LetzteEchtzeit;
            } else {
                // A failed read zeroes the last query time, so the next poll reads the clock again
                // instead of running on from old values.
                m.LetzteEchtzeitAbfrage = 0;
                m.LetzteEchtzeit = 0;
            }
        } else {
            r = kv::Ok;
            // Between reads the logger time is the PC time plus the offset seen at the last read.
            // Read at 10:00:00 showing 10:00:05 and polled at 10:00:20, it shows 10:00:25.
            loggerzeit = jetzt + m.LetzteEchtzeit - m.LetzteEchtzeitAbfrage;
        }
    }

    // 3. By the answer. Only -38 makes it a logger without clock; another
    // failure is shown and the next poll tries the clock again.
    QString &zeitZelle = a.loggerTabelle[Z::Loggerzeit];
    // A logger not marked as a clock logger sends nothing, so r keeps its initial kv::Unbekannt
    // and lands here too, showing the PC time.
    if (r == kv::Unbekannt) {
        m.P_IsEchtzeitLogger = false;
        m.P_Loggertime = jetzt;
        zeitZelle = loggertext::DatumZeitLang(m_ctx, jetzt);
    } else if (verbindungWeg(r)) {
        return false;
    } else if (r < 0) {
        zeitZelle = m_ctx.FehlerWort() + QString::number(r);
        LeseLoggerZustand();
        geaendert();
        return true;
    } else {
        m.P_IsEchtzeitLogger = true;
        m.P_Loggertime = loggerzeit;
        zeitZelle = loggertext::DatumZeitLang(m_ctx, loggerzeit);
    }
    a.uhrKnopf = m.P_IsEchtzeitLogger;

    // 4. Every 4th poll the record count (and a cycle set on the device keys).
    ++m_st.EchtzeitZaehler;
    bool gezaehltUndGeaendert = false;
    // Starting from 0, the counter runs from 1 to 11. Polls 4 and 8 read the count, and poll 11
    // passes the check below and resets it, so the counter never reaches 12.
    if (m_st.EchtzeitZaehler % 4 == 0) {
        qint32 anzahl = 0;
        r = sende(basis(), bf::Datensaetze, anzahl);
        if (verbindungWeg(r))
            return false;
        if (r < 0) {
            a.keineDaten = m_ctx.Text(TextKeineDaten);
            a.loggerTabelle[Z::Datensaetze] = QStringLiteral("---");
        } else {
            a.keineDaten = anzahl == 0 ? m_ctx.Text(TextKeineDaten)
                                       : m_ctx.Text(TextKeineDaten) + QLatin1Char('\n') + m_ctx.Text(TextLesen1)
                                             + QLatin1Char('\n') + m_ctx.Text(TextLesen2);
            m_gemeldeteDatensaetze = anzahl;
            // A negative count is stored as 0, but m_gemeldeteDatensaetze keeps it so the table
            // can show the faulty answer. A changed count triggers a full state read at once. For
            // an active logger, the recording infos are marked stale even when the count is
            // unchanged.
            if (std::max<qint32>(anzahl, 0) != m.P_Datensaetze) {
                m.P_Datensaetze = std::max<qint32>(anzahl, 0);
                gezaehltUndGeaendert = true;
                LeseLoggerZustand();
                m.Info_LMA_InfosGeladen = false;
            } else if (m.LoggerAktiv) {
                m.Info_LMA_InfosGeladen = false;
            }
            datensatzZeile(anzahl);
        }
        // A failed cycle read leaves the previous cycle and cell.
        if (m.LoggerZyklusUeberTastenEinstellbar()) {
            qint32 zyklus = 0;
            r = sende(basis(), bf::ZyklusLesen, zyklus);
            if (verbindungWeg(r))
                return false;
            if (r >= 0) {
                m.P_Zykluszeit = zyklus;
                a.loggerTabelle[Z::Zyklus] =
                    zyklus > 0 ? DauerText(m_ctx, zyklus) : m_ctx.FehlerWort() + QString::number(zyklus);
            }
        }
    }

    // 5. A full state read after more than 10 polls without a new count.
    if (m_st.EchtzeitZaehler > 10 && !gezaehltUndGeaendert) {
        // Resetting restarts the 4-poll rhythm. A poll that just found a changed count skips this,
        // since it already did a full read.
        m_st.EchtzeitZaehler = 0;
        // The time zone is read again only when the context has a time zone object.
        if (m_ctx.zeitzone)
            m_ctx.zeitzone->ZeitzoneLesen();
        LeseLoggerZustand();
        m.Info_LMA_InfosGeladen = false;
    }
    geaendert();
    return true;
}

// Row 2: the count, with the memory size when it is known. A negative
// count is a faulty answer and shown as such.
void LoggerZustand::datensatzZeile(qint32 anzahl)
{
    QString &zelle = a.loggerTabelle[LoggerAnzeige::Datensaetze];
    if (anzahl < 0) {
        zelle = m_ctx.FehlerWort() + QString::number(anzahl);
        return;
    }
    zelle = QString::number(anzahl);
    // Example: 120 records on a logger with a maximum of 8000 show as "120 (max.8000)". An unknown
    // maximum of 0 shows just "120".
    if (m.LoggerMaxDatensaetze > 0)
        zelle += QStringLiteral(" (max.") + QString::number(m.LoggerMaxDatensaetze) + QLatin1Char(')');
}

// Shows a failed state read: the state line gets the error word and code, the cycle cell empties
// and the first and last times become dashes, then the holder redraws.
void LoggerZustand::zustandsFehler(int code)
{
    using Z = LoggerAnzeige::Zeile;
    a.zustand = m_ctx.FehlerWort() + QString::number(code);
    a.loggerTabelle[Z::Zyklus].clear();
    a.loggerTabelle[Z::Erste] = QStringLiteral("---");
    a.loggerTabelle[Z::Letzte] = QStringLiteral("---");
    geaendert();
}

// Reads state, last-record time, recordings, record count, first and last times, table, menus and
// battery, in that order. Any failure that goes through zustandsFehler ends the read and skips the
// later steps.
void LoggerZustand::LeseLoggerZustand()
{
    using Z = LoggerAnzeige::Zeile;
    // Without channels there is nothing to ask, and the display stays as it was.
    if (m.P_Serien() == 0)
        return;
    const qint16 adresse = basis();

    // 1. State.
    double wert = 0;
    qint32 zustand = 0;
    int16_t r = sende(adresse, bf::Zustand, wert, zustand);
    if (r < 0)
        return zustandsFehler(r);

    // 2. The last-record time of a clock logger, and the recordings.
    double letzte = 0;
    qint32 letzteAnzahl = 0;
    bool letzteGelesen = false;
    if (m.P_IsEchtzeitLogger) {
        // States 0 and 7 are the ones ZustandsText shows as stopped and halted; only the other
        // states ask for the last record here.
        if (zustand != 0 && zustand != 7) {
            r = sende(adresse, bf::LetzterDatensatz, letzte, letzteAnzahl);
            // kv::Unbekannt is not an error here; letzteGelesen then stays false and step 5 asks
            // again.
            if (r < 0 && r != kv::Unbekannt)
                return zustandsFehler(r);
            letzteGelesen = r >= 0;
        }
        // The state text takes the value of the state read: for a waiting
        // logger that is its start time (the last-record time is another).
        a.zustand = ZustandsText(zustand, wert);
    } else {
        // A non-clock logger's value is cut to whole units, which ZustandsText counts as minutes
        // from now.
        a.zustand = ZustandsText(zustand, std::trunc(wert));
    }
    bool mehrfachGelesen = false;
    if (m.Info_LoggerMehrfach) {
        qint32 anzahl = 0;
        if (sende(adresse, bf::AufzeichnungenZahl, anzahl) >= 0) {
            mehrfachGelesen = true;
            // The count is clamped to 0..32767 so it fits the 16-bit index. A count that differs
            // from the stored one marks the recording infos for reloading.
            anzahl = std::clamp<qint32>(anzahl, 0, MaxAufzeichnungen);
            if (anzahl != m.Info_LMA_Anzahl)
                m.Info_LMA_InfosGeladen = false;
            m.Info_LMA_Anzahl = anzahl;
            // All MaxZeilen rows, the recordings row included, are shown only when the count was
            // read; otherwise the table has one row fewer.
            a.loggerZeilen = LoggerAnzeige::MaxZeilen;
            a.loggerTabelle[Z::Aufzeichnungen] = QString::number(anzahl);
            qint32 groesse = 0, frei = 0;
            // The free space is appended only when both reads answer. A size of 0 keeps the
            // previous maximum.
            if (sende(adresse, bf::SpeichergroesseMehrfach, groesse) >= 0
                && sende(adresse, bf::FreierSpeicher, frei) >= 0) {
                if (groesse > 0)
                    m.LoggerMaxDatensaetze = groesse;
                a.loggerTabelle[Z::Aufzeichnungen] += QStringLiteral(" (") + QString::number(frei) + QLatin1Char(' ')
                                                      + m_ctx.Text(TextFrei) + QLatin1Char(')');
            }
        }
    }
    if (!mehrfachGelesen) {
        m.Info_LMA_Anzahl = 0;
        a.loggerZeilen = LoggerAnzeige::MaxZeilen - 1;
    }

    // 3. Active?
    m.LoggerAktiv = zustand != 0;
    // This is reset before the count is read, so an inactive logger or a failed count read never
    // leaves an old count behind for ZeigeLoggerinfo.
    m_gemeldeteDatensaetze = 0;
    if (m.LoggerAktiv) {
        // 4. Records.
        qint32 anzahl = 0;
        r = sende(adresse, bf::Datensaetze, anzahl);
        if (r < 0) {
            a.loggerTabelle[Z::Datensaetze] = QString::number(r);
            return zustandsFehler(r);
        }
        m_gemeldeteDatensaetze = anzahl;
        m.P_Datensaetze = std::max<qint32>(anzahl, 0);

        // 5. The last record's time.
        if (m.P_Datensaetze > 0) {
            // For this program id below version 21 the stop time becomes the present time, and
            // only when the count changed since the previous full read; an unchanged count keeps
            // the old stop time.
            if (m.ProgKennung == 32 && m.ProgVersion < 21) {
                if (m.P_Datensaetze != m_st.VorherigeDatensaetze)
                    m.StoppZeit = jetzt() + sommerzeitversatz();
            } else if (m.P_IsEchtzeitLogger) {
                if (!letzteGelesen) {
                    r = sende(adresse, bf::LetzterDatensatz, letzte, letzteAnzahl);
                    if (r < 0)
                        return zustandsFehler(r);
                }
                m.StoppZeit = letzte;
            } else {
                double rest = 0;
                qint32 z2 = 0;
                // Without a clock the state is read again. Its value is taken in the unit of the
                // cycle, so the last record lies (cycle − rest) before now: with a cycle of 60 s
                // and rest 20, that is 40 s ago.
                r = sende(adresse, bf::Zustand, rest, z2);
                if (r < 0)
                    return zustandsFehler(r);
                m.StoppZeit = jetzt() - (m.P_Zykluszeit - rest) / datum::SekundenProTag + sommerzeitversatz();
            }
        }
        // 6. The first record's time (the cycle only multiplies here).
        m.StartZeit = m.P_Datensaetze > 0
                          ? m.StoppZeit - double(m.P_Datensaetze - 1) * m.P_Zykluszeit / datum::SekundenProTag
                          : m.StoppZeit;
        // The start time above lies (count − 1) cycles before the stop time. Five records at 60 s
        // put the first one 240 s before the last; with no records both times are equal. This
        // stores the count for the check in step 5 of the next read.
        m_st.VorherigeDatensaetze = m.P_Datensaetze;
    } else {
        // An inactive logger counts as empty.
        m.P_Datensaetze = 0;
    }

    // 7. The logger table and the menus.
    ZeigeLoggerinfo();
    menuesPruefen();

    // 8. Battery; the recordings tab only for multi-recording loggers.
    if (a.batterieBalken < 100 || m_st.BatterieZaehler > 9) {
        // The battery is read while the bar is below 100 or once the counter passes 9.
        // ZeigeMesswerte sets the counter to 10 on a weak-battery status, which forces this read.
        m_st.BatterieZaehler = 0;
        qint32 prozent = 0;
        r = sende(adresse, bf::Batterie, prozent);
        if (r < 0)
            return zustandsFehler(r);
        // The top bit of the 16-bit value is masked off. The bar is clamped to 0..100 while the
        // text shows the masked value, so 105 shows as "105%" with a full bar.
        prozent &= 0x7FFF;
        const int balken = std::clamp<int>(prozent, 0, 100);
        m.Batterie = prozent;
        a.batterieBalken = balken;
        a.batterieText = QString::number(prozent) + QLatin1Char('%');
    }
    a.aufzeichnungenTab = m.Info_LoggerMehrfach;
    geaendert();
}

// Fills the logger table without bus traffic. With a data file loaded it uses the file's contents;
// otherwise it uses the count, cycle and times stored by the state read.
void LoggerZustand::ZeigeLoggerinfo()
{
    using Z = LoggerAnzeige::Zeile;
    if (m.P_DatenDatei()) {
        // A data file: what the file holds.
        const LoggerDaten &d = m.daten;
        a.loggerTabelle[Z::Loggerzeit].clear();
        a.loggerTabelle[Z::Datensaetze] = QString::number(d.P_Daten_Datensaetze());
        a.loggerTabelle[Z::Zyklus] = d.DatenZyklus() > 0 ? DauerText(m_ctx, d.DatenZyklus()) : QString();
        a.loggerTabelle[Z::Erste] = d.leer() ? QStringLiteral("--") : loggertext::DatumZeitKurz(m_ctx, ortszeit(d.DatenStart()));
        a.loggerTabelle[Z::Letzte] = d.leer() ? QStringLiteral("--") : loggertext::DatumZeitKurz(m_ctx, ortszeit(d.DatenStopp()));
        a.loggerTabelle[Z::Speicher].clear();
        // A data file has no recordings row.
        a.loggerZeilen = LoggerAnzeige::MaxZeilen - 1;
        return;
    }
    // A negative reported count is shown as the faulty answer; otherwise the stored count is
    // shown.
    datensatzZeile(m_gemeldeteDatensaetze < 0 ? m_gemeldeteDatensaetze : m.P_Datensaetze);
    a.loggerTabelle[Z::Zyklus] =
        m.P_Zykluszeit > 0 ? DauerText(m_ctx, m.P_Zykluszeit) : m_ctx.FehlerWort() + QString::number(m.P_Zykluszeit);
    if (m.P_Datensaetze > 0) {
        a.loggerTabelle[Z::Erste] = loggertext::DatumZeitKurz(m_ctx, ortszeit(m.StartZeit));
        a.loggerTabelle[Z::Letzte] = loggertext::DatumZeitKurz(m_ctx, ortszeit(m.StoppZeit));
    } else {
        a.loggerTabelle[Z::Erste] = QStringLiteral("--");
        a.loggerTabelle[Z::Letzte] = QStringLiteral("--");
    }
    if (!m.P_DatenDatei())
        a.loggerTabelle[Z::Speicher] = m_ctx.Text(m.LoggerRingMemory ? TextRing : TextStopVoll);
}

// Builds the state line and refreshes the start and "now" texts. m_startzeitWert starts as NaN,
// which equals no value, so the first call always builds the start text; later calls rebuild it
// only when the value changes.
QString LoggerZustand::ZustandsText(int zustand, double wert)
{
    const Datum jetzt = this->jetzt();
    const auto alsText = [&](Datum t) {
        return DatumText(m_ctx, t) + QLatin1Char(' ') + m_ctx.Text(TextUm) + QLatin1Char(' ') + UhrzeitText(m_ctx, t);
    };
    if (!(wert == m_startzeitWert)) {
        m_startzeitWert = wert;
        // A clock logger's value is an absolute time with the summer-time offset taken off.
        // Otherwise it counts minutes from now: 90 gives now plus 90/1440 of a day, which is 1.5
        // hours later.
        m_st.StartzeitText = alsText(m.P_IsEchtzeitLogger ? wert - sommerzeitversatz() : jetzt + wert / 1440.0);
    }
    // "Now" is always the present, not the time the value last changed.
    m_st.JetztText = alsText(jetzt);
    // Cleared on every call and set again only by state 7.
    m.P_LoggerHalted = false;
    const QString zeilenwechsel = QStringLiteral(", \n");
    switch (zustand) {
    case 0: return m_ctx.Text(TextGestoppt);
    case 1: return m_ctx.Text(TextZeichnetAuf);
    // States 2 and 4 wait for an alarm or an external start. A nonzero value adds the earliest
    // start time in front.
    case 2:
        return wert != 0 ? m_ctx.Text(TextStartNach) + m_st.StartzeitText + zeilenwechsel + m_ctx.Text(TextWennAlarm)
                         : m_ctx.Text(TextBereit) + zeilenwechsel + m_ctx.Text(TextWartetAlarm);
    case 4:
        return wert != 0 ? m_ctx.Text(TextStartNach) + m_st.StartzeitText + zeilenwechsel + m_ctx.Text(TextWennExtern)
                         : m_ctx.Text(TextBereit) + zeilenwechsel + m_ctx.Text(TextWartetExtern);
    case 6:
        // A non-clock logger with value 0 starts now, so the present time is shown.
        return m_ctx.Text(TextStartUm) + QLatin1Char(' ')
               + (wert == 0 && !m.P_IsEchtzeitLogger ? m_st.JetztText : m_st.StartzeitText);
    case 7: m.P_LoggerHalted = true; return m_ctx.Text(TextAngehalten);
    // Unlisted states give an empty line.
    default: return QString();
    }
}

// Reads one value per channel, plus the status text when the value comes flagged. It returns false
// only on a lost connection, which ends the loop. Failures of single channels are shown in their
// column and the loop goes on.
bool LoggerZustand::ZeigeMesswerte()
{
    if (m.P_DatenDatei())
        return true;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // Resizing keeps existing columns, so a channel answering kv::NichtWiederholen36 keeps its
    // previous text.
    a.messwerte.resize(m.P_Serien());
    bool ok = true;
    for (int k = 0; k < m.P_Serien() && ok; ++k) {
        const LoggerKanal &kanal = m.kanal[k];
        MesswertSpalte &spalte = a.messwerte[k];
        double wert = 0;
        qint32 nummer = 0;
        qint16 statusFlag = 0;
        const int16_t r = sende(kanal.Adresse, bf::Messwert, wert, nummer, &statusFlag);
        if (kv::IstVerbindungWeg(r)) {
            ok = false;
            // Leaving the loop still reaches the reset of the wait pointer below.
            break;
        }
        if (r < 0) {
            if (r != kv::NichtWiederholen36)
                spalte.wert = m_ctx.FehlerWort() + QString::number(r);
            continue;
        }
        // Values above the limit are error codes; the connection turns their stored form into
        // text, or a plain error text is shown without a connection.
        if (wert > LiveFehlerGrenze) {
            spalte.wert = m_ctx.verbindung ? m_ctx.verbindung->FehlerwertText(LoggerDaten::speicherwert(wert))
                                           : m_ctx.Text(TextFehler);
        } else {
            spalte.wert = DezimalText(m_ctx, wert, kanal.DP) + QLatin1Char(' ') + kanal.EinheitText;
        }
        // Only a flagged value asks for the status, and a failed status read leaves the previous
        // status text.
        if (statusFlag != 0) {
            qint32 status = 0;
            const int16_t rs = sende(kanal.Adresse, bf::Status, status);
            if (kv::IstVerbindungWeg(rs)) {
                ok = false;
                break;
            }
            if (rs >= 0) {
                bool fehler = false, batterieSchwach = false;
                spalte.status = m_ctx.verbindung ? m_ctx.verbindung->StatusText(qint16(status), fehler, batterieSchwach)
                                                 : QString::number(status);
                spalte.statusRot = true;
                if (fehler)
                    spalte.wert = m_ctx.Text(TextFehler);
                if (batterieSchwach) {
                    a.batterieRot = true;
                    // With the bar still full, the counter is set so the next state read asks for
                    // the battery.
                    if (a.batterieBalken == 100)
                        m_st.BatterieZaehler = 10;
                }
            }
        } else {
            // A channel without a flag clears the red battery mark.
            spalte.status = QStringLiteral("ok");
            spalte.statusRot = false;
            a.batterieRot = false;
        }
    }
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
    geaendert();
    return ok;
}
