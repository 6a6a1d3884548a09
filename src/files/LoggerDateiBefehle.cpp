/*
 * Handles a logger window's Save, Save As and Export menu commands. It asks for paths through the
 * file dialog and refuses to work while a readout is active. It saves through LoggerDatei and
 * writes exports through ExportSchreibenAls. When not blocked, the save and export commands stamp
 * the last activity time from the clock.
 */
#include "files/LoggerDateiBefehle.h"

#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Pfade.h"
#include "base/Uhr.h"
#include "files/DateiExport.h"
#include "files/LoggerDatei.h"
#include "logger/LoggerModell.h"


namespace {
constexpr int TextExport = 4, TextSpeichernUnter = 6, TextExportiert = 252,
              TextDatenFilter = 404, TextSchonDa = 728;
} // namespace

LoggerDateiBefehle::LoggerDateiBefehle(Kontext &ctx, LoggerModell &modell, LoggerDatei &datei,
                                       DateiFensterSicht &fenster, DateiDialog &dialog,
                                       ExportDialogAnzeige *exportDialog)
    : m_ctx(ctx), m(modell), m_datei(datei), m_fenster(fenster), m_dialog(dialog), m_exportDialog(exportDialog)
{
}

bool LoggerDateiBefehle::istAltDatei(const QString &dateiname)
{
    // True for any name that contains ".lxf" in any case, wherever it stands.
    return dateiname.toUpper().contains(QLatin1String(".LXF"));
}

void LoggerDateiBefehle::aktivitaet()
{
    if (m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
}

int LoggerDateiBefehle::SpeichernVorSchliessen()
{
    // A current-format data file is saved in place under the caption, which holds its path; a
    // logger window or an older file goes through Save As.
    if (m.P_DatenDatei() && !istAltDatei(m.Filename))
        return m_datei.FILE_DateiSpeichern(m_fenster.caption(), true);
    return DateiSpeichernUnter();
}

bool LoggerDateiBefehle::speichern(bool neuerName)
{
    // While a readout is active, nothing is saved and no activity is stamped; only a result of 0
    // counts as success.
    if (m_ctx.flags.AuslesenAktiv)
        return false;
    const int ergebnis = neuerName ? DateiSpeichernUnter() : SpeichernVorSchliessen();
    aktivitaet();
    return ergebnis == 0;
}

void LoggerDateiBefehle::mnu_DSpeichern_Click()
{
    speichern(false);
}

void LoggerDateiBefehle::mnu_DSpeichernUnter_Click()
{
    speichern(true);
}

int LoggerDateiBefehle::DateiSpeichernUnter()
{
    const QString caption = m_fenster.caption();
    DateiDialogAuftrag a;
    a.titel = caption + QStringLiteral(": ") + m_ctx.Text(TextSpeichernUnter);
    a.filter = m_ctx.Text(TextDatenFilter);
    a.dateiname = caption;
    // A data file's suggestion drops its ".lx1" or ".lxf" ending; a logger caption is suggested
    // whole.
    if (m.P_DatenDatei()
        && (caption.endsWith(QLatin1String(".lx1"), Qt::CaseInsensitive)
            || caption.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive)))
        a.dateiname.chop(4);
    for (;;) {
        // The folder is set again on each pass, so a repeated dialog opens where the last path was
        // chosen.
        if (m_ctx.einstellungen && !m_ctx.einstellungen->DataDirectory.trimmed().isEmpty())
            a.ordner = m_ctx.einstellungen->DataDirectory;
        const QString pfad = m_dialog.speichern(a);
        if (pfad.isEmpty())
            return Abgebrochen;
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->DataDirectory = OrdnerAusPfad(pfad);
        // A path already open in another file window is refused with a message, and the dialog
        // reopens with that path as its suggestion.
        if (m_fenster.anderesDateiFenster(pfad)) {
            m_ctx.ZeigeMeldung(m_ctx.Text(TextSchonDa), mb::OkOnly | mb::Exclamation, caption);
            a.dateiname = pfad;
            continue;
        }
        const int ergebnis = m_datei.FILE_DateiSpeichern(pfad, true);
        // Only a data-file window takes the new name; a logger window keeps its caption after
        // saving a copy.
        if (ergebnis == 0 && m.P_DatenDatei()) {
            // The window now shows the file it was saved to.
            m.Filename = pfad;
            m_fenster.setzeCaption(pfad);
        }
        return ergebnis;
    }
}

void LoggerDateiBefehle::mnu_DExport_Click()
{
    if (m_ctx.flags.AuslesenAktiv)
        return;
    // Without an export dialog, or when it is cancelled, nothing is exported, but the activity is
    // still stamped.
    const bool ok = m_exportDialog && m_exportDialog->zeigen(m_fenster.caption() + QStringLiteral(": ")
                                                             + m_ctx.Text(TextExport));
    if (ok)
        DateiExportierenUnter();
    aktivitaet();
}

void LoggerDateiBefehle::DateiExportierenUnter()
{
    // The form chosen in the export dialog.
    const ExportArt art = ExportArtAus(m_ctx.einstellungen ? m_ctx.einstellungen->ExportFileFormat : 0);
    DateiDialogAuftrag a;
    a.titel = m_fenster.caption() + QStringLiteral(": ") + m_ctx.Text(TextExport);
    a.filter = ExportFilter(m_ctx, art);
    a.filterIndex = 1;
    a.dateiname = ExportVorschlag(m_fenster.caption(), art);
    const QString pfad = m_dialog.speichern(a);
    if (pfad.isEmpty())
        return;
    DateiExport(pfad, art);
}

bool LoggerDateiBefehle::DateiExport(const QString &dateiname, ExportArt art)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // The progress window and wait cursor are set up and torn down by hand around the write. Every
    // use checks for a missing window, including inside the lambda.
    Fortschritt *fortschritt = m_ctx.fortschritt;
    if (fortschritt) {
        fortschritt->zeigen();
        fortschritt->setzeTitel(m_ctx.Text(TextExportiert));
        fortschritt->setzeWert(0);
    }
    ExportFormat format;
    // Without settings, the ExportFormat defaults apply: semicolon, comma, CR LF and text dates.
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->ExportDecimalCharSetzen();
        format = ExportFormat::aus(*m_ctx.einstellungen);
    }
    const ExportQuelle quelle = LoggerExportQuelle(m_ctx, m, m_fenster.caption(), m_fenster.einstellungsTabelle(),
                                                   m_fenster.infoTabelle());
    const DateiFehler fehler = ExportSchreibenAls(art, m_ctx, dateiname, quelle, format, [fortschritt](int prozent) {
        if (fortschritt) {
            fortschritt->setzeWert(prozent);
            fortschritt->auffrischen();
        }
    });
    if (fortschritt)
        fortschritt->schliessen();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
    // LetzterExportFehler keeps the last failure text and is cleared on success; the message is
    // skipped while autoread runs.
    if (fehler.ok()) {
        LetzterExportFehler.clear();
        return true;
    }
    LetzterExportFehler = FehlerText(m_ctx, fehler);
    if (!m_ctx.flags.AutoreadLaeuft)
        m_ctx.ZeigeMeldung(LetzterExportFehler, mb::OkOnly | mb::Exclamation, m_fenster.caption());
    return false;
}
