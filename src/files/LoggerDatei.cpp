/*
 * Loads a data file into a logger record through a staging area and writes the record back as a
 * data file. DateiLaden reads into a DateiBereitstellung, and Uebernehmen then copies it over in a
 * fixed order. Saving builds a DateiBeschreibung from the record and hands it to the writer with
 * the values. Both wrap the file work in a progress window and report failures through the
 * context.
 */
#include "files/LoggerDatei.h"

#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "files/DatenDatei.h"
#include "files/DateiTexte.h"
#include "files/Fortschrittsfenster.h"

#include <QFileInfo>

namespace {
constexpr int TextOeffnetDatei = 256, TextSpeichertDatei = 253, TextLadeDaten = 260, TextDateiOeffnen = 5,
              TextSpeichernUnter = 6;
} // namespace

LoggerDatei::LoggerDatei(Kontext &ctx, LoggerModell &modell) : m_ctx(ctx), m(modell) {}

bool LoggerDatei::DateiLaden()
{
    if (!QFileInfo::exists(m.Filename))
        return false;
    // A ".lxf" name selects the older reader, which also maps unit texts through EinheitSuchen.
    const bool alt = datendatei::istAltDateiName(m.Filename);
    DateiBereitstellung b;
    DateiFehler fehler;
    {
        // The progress window lives only in this block, so it closes and the wait cursor ends
        // before any message box appears.
        Fortschrittsfenster f(m_ctx, m.Filename + QStringLiteral(": ") + m_ctx.Text(TextOeffnetDatei));
        const ansi::CodePage cp = DateiCodePage(m_ctx);
        if (alt)
            fehler = datendatei::AltLesen(m.Filename, b, cp, [this](const QString &t) { return EinheitSuchen(m_ctx, t); },
                                          f.melder());
        else
            fehler = datendatei::Lesen(m.Filename, b, DateiBeschreibung::Art::Logger, cp, f.melder());
    }
    // On failure b is discarded and the record stays untouched; the message's icon and title
    // depend on the error kind.
    if (!fehler.ok()) {
        if (fehler.art == DateiFehler::UnbekanntesFormat)
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Exclamation, produkt::Name);
        else if (fehler.art == DateiFehler::UngueltigeDaten)
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly, m_ctx.Text(TextDateiOeffnen));
        else
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Critical,
                               m_ctx.Text(alt ? TextDateiOeffnen : TextLadeDaten));
        return false;
    }
    Uebernehmen(b);
    return true;
}

void LoggerDatei::Uebernehmen(DateiBereitstellung &b)
{
    // Order matters. DatenUebernehmen sizes the channel lists that FILE_SetKanal and FILE_SetAlarm
    // bound-check against, and FILE_DatenRedimensionieren reads the values FILE_SetDaten has just
    // moved in.
    DatenUebernehmen(b);
    FILE_SetDaten(b);
    FILE_DatenRedimensionieren();
    for (int i = 0; i < b.beschreibung.serien(); ++i) {
        FILE_SetKanal(b, i);
        FILE_SetAlarm(b, i);
    }
    m.P_DatenKommentar = b.beschreibung.Kommentar;
    m.MyName = b.beschreibung.Name;
}

void LoggerDatei::DatenUebernehmen(const DateiBereitstellung &b)
{
    const DateiBeschreibung &d = b.beschreibung;
    m.ID = d.ID;
    m.ProgKennung = d.ProgKennung;
    m.ProgVersion = d.ProgVersion;
    m.LoggerBezeichner = d.LoggerBezeichner;
    m.setzeKanalzahl(d.serien());
}

void LoggerDatei::FILE_SetDaten(DateiBereitstellung &b)
{
    m.daten = std::move(b.daten);
    // Emptying after the move leaves b with no values, whatever state the move left behind.
    b.daten.leeren();
    m.DatenAusAufzeichnung = false;
    m.DatenAufzeichnungsIndex = LoggerModell::KeineAufzeichnung;
}

void LoggerDatei::FILE_DatenRedimensionieren()
{
    m.P_LoggerTyp = m_ctx.verbindung ? m_ctx.verbindung->TypText(qint32(m.ID)) : QString();
    m.P_Zykluszeit = m.daten.DatenZyklus();
    m.P_Datensaetze = m.daten.P_Daten_Datensaetze();
    m.StartZeit = m.daten.DatenStart();
    m.StoppZeit = m.daten.DatenStopp();
    // A file window reads nothing from a bus: what the file holds is all there is.
    m.EinstellungenGeladen = true;
    m.InfoErweitertGelesen = true;
    // Reset here so that FILE_SetKanal can raise it again for any channel with a correction;
    // running this after the channels would clear that.
    m.InfoErweitertVorhanden = false;
}

void LoggerDatei::FILE_SetKanal(const DateiBereitstellung &b, int i)
{
    // An index beyond either the record's or the file's channel count is skipped silently.
    if (i < 0 || i >= m.kanal.size() || i >= b.beschreibung.serien())
        return;
    LoggerKanal k = b.beschreibung.kanal[i];
    KanalInfo info = b.beschreibung.info[i];
    // Without a bus connection, the unit and kind texts stay as copied from the description.
    if (BusVerbindung *v = m_ctx.verbindung) {
        k.EinheitText = v->TextEinheit(k.Einheit);
        k.MessartText = k.Messart == kv::Unbekannt ? QStringLiteral("---") : v->TextMessart(k.Messart);
        info.MessbereichEinheitText = v->TextEinheit(info.MessbereichEinheit);
        info.MessbereichMessartText =
            info.MessbereichMessart == kv::Unbekannt ? QStringLiteral("---") : v->TextMessart(info.MessbereichMessart);
    }
    // A record without logger designations drops the channel's designation.
    if (!m.LoggerBezeichner)
        k.Bezeichner.clear();
    m.kanal[i] = k;
    m.info[i] = info;
    if (info.KorrekturVorhanden)
        m.InfoErweitertVorhanden = true;
}

void LoggerDatei::FILE_SetAlarm(const DateiBereitstellung &b, int i)
{
    if (i >= 0 && i < m.alarm.size() && i < b.beschreibung.serien())
        m.alarm[i] = b.beschreibung.alarm[i];
}

DateiBeschreibung LoggerDatei::Beschreibung(const LoggerModell &m)
{
    DateiBeschreibung b;
    b.art = DateiBeschreibung::Art::Logger;
    b.ID = m.ID;
    b.ProgVersion = m.ProgVersion;
    b.ProgKennung = m.ProgKennung;
    b.LoggerBezeichner = m.LoggerBezeichner;
    b.kanal = m.kanal;
    b.info = m.info;
    b.alarm = m.alarm;
    // The info and alarm lists are padded or cut to the channel count, so the writer gets three
    // lists of equal length.
    b.info.resize(b.kanal.size());
    b.alarm.resize(b.kanal.size());
    b.Kommentar = m.P_DatenKommentar;
    b.Name = m.MyName;
    return b;
}

int LoggerDatei::FILE_DateiSpeichern(const QString &dateiname, bool meldungBeiFehler)
{
    DateiFehler fehler;
    {
        Fortschrittsfenster f(m_ctx, m_ctx.Text(TextSpeichertDatei));
        fehler = datendatei::Schreiben(dateiname, Beschreibung(m), m.daten, DateiCodePage(m_ctx), f.melder());
    }
    if (!fehler.ok()) {
        if (meldungBeiFehler)
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Critical, m_ctx.Text(TextSpeichernUnter));
        // Returns the error number. The recent-file list and the gespeichert callback are touched
        // only after success.
        return fehler.nummer();
    }
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->AddRecentFile(dateiname);
    if (gespeichert)
        gespeichert();
    return 0;
}
