/*
 * Loads, saves and exports a function window's series through the data-file layer, working on the
 * model it was given. Each file operation runs inside a block that holds a progress window. Any
 * error message is shown only after that block has closed it. A failed save or load leaves the
 * model's file name, caption and saved state as they were.
 */
#include "functions/FunktionsDatei.h"

#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Pfade.h"
#include "bus/BusVerbindung.h"
#include "files/DateiExport.h"
#include "files/ExportArt.h"
#include "files/DatenDatei.h"
#include "files/DateiTexte.h"
#include "files/ExportFormat.h"
#include "files/Fortschrittsfenster.h"
#include "files/LoggerDateiBefehle.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsTabelle.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int TextOeffnetDatei = 256, TextSpeichertDatei = 253, TextLadeDaten = 260, TextSpeichernUnter = 6,
              TextDatenFilter = 404, TextSchonDa = 728, TextExport = 4, TextExportiert = 252;

// Native separators and redundant parts are removed so that the path has the same form as the
// captions the other-window check compares it with.
QString sauber(const QString &pfad)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(pfad));
}
} // namespace

FunktionsDatei::FunktionsDatei(Kontext &ctx, FunktionsFensterModell &modell) : m_ctx(ctx), m(modell) {}

bool FunktionsDatei::DateiLaden(const QString &pfad)
{
    // A missing file gives false without a message.
    if (!QFileInfo::exists(pfad))
        return false;
    DateiBereitstellung b;
    DateiFehler fehler;
    {
        Fortschrittsfenster f(m_ctx, pfad + QStringLiteral(": ") + m_ctx.Text(TextOeffnetDatei));
        fehler = datendatei::Lesen(pfad, b, DateiBeschreibung::Art::Funktion, DateiCodePage(m_ctx), f.melder());
    }
    // a function file holds ten series at most, every one with its values
    const LoggerDaten &d = b.daten;
    // Even a file that reads without error is rejected when it has more series than a window
    // holds, when its description and its data disagree on the series count, or when its record
    // count is negative.
    if (fehler.ok() && (b.beschreibung.serien() > FunktionsFensterModell::MaxSerien ||
                        b.beschreibung.serien() != d.P_Daten_Serien() || d.P_Daten_Datensaetze() < 0))
        fehler = DateiFehler(DateiFehler::UngueltigesFormat);
    if (!fehler.ok()) {
        // An unknown format gets a warning under the product name; every other error is shown as
        // critical under the load caption.
        if (fehler.art == DateiFehler::UnbekanntesFormat)
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Exclamation, produkt::Name);
        else
            m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Critical, m_ctx.Text(TextLadeDaten));
        return false;
    }
    // Here the data's times are counted from 0; the model counts its times from 1 (see
    // alsLoggerDaten).
    QVector<double> zeit(d.P_Daten_Datensaetze());
    for (qint32 i = 0; i < d.P_Daten_Datensaetze(); ++i)
        zeit[i] = d.P_Daten_T(i);
    QVector<FunktionsSerie> serien;
    for (int s = 0; s < d.P_Daten_Serien(); ++s) {
        FunktionsSerie f;
        const LoggerKanal &k = b.beschreibung.kanal[s];
        // an empty text is stored as one blank
        f.name = k.MessartText == QStringLiteral(" ") ? QString() : k.MessartText;
        f.einheit = k.EinheitText == QStringLiteral(" ") ? QString() : k.EinheitText;
        // Out-of-range decimals from the file are forced into 0..8.
        f.dp = std::clamp<int>(k.DP, 0, 8);
        const double *w = d.serie(s);
        f.werte = QVector<double>(w, w + d.P_Daten_Datensaetze());
        serien.append(std::move(f));
    }
    // The caption is the path, which is what the other-window check relies on.
    m.Filename = pfad;
    m.caption = pfad;
    m.P_DatenKommentar = b.beschreibung.Kommentar;
    m.MyName = b.beschreibung.Name.left(FunktionsFensterModell::MaxNamenLaenge);
    m.datenUebernehmen(d.kopf(), std::move(zeit), std::move(serien));
    // The model now matches its file, so it is marked as saved.
    m.setzeUngespeichert(false);
    return true;
}

int FunktionsDatei::FILE_DateiSpeichern(const QString &dateiname)
{
    DateiBeschreibung b;
    b.art = DateiBeschreibung::Art::Funktion;
    const int n = m.P_Daten_Serien();
    // The series count must be set before the kanal entries are filled.
    b.setzeSerien(n);
    for (int s = 0; s < n; ++s) {
        b.kanal[s].EinheitText = m.serie(s).einheit;
        b.kanal[s].MessartText = m.serie(s).name;
        b.kanal[s].DP = m.serie(s).dp;
    }
    b.Kommentar = m.P_DatenKommentar;
    b.Name = m.MyName;
    DateiFehler fehler;
    {
        Fortschrittsfenster f(m_ctx, m_ctx.Text(TextSpeichertDatei));
        LoggerDaten d;
        // When the data cannot be built, this is reported as lack of memory.
        if (!alsLoggerDaten(d))
            fehler = DateiFehler(DateiFehler::KeinSpeicher);
        else   // the file is written whole beside the old one and then takes its place
            fehler = datendatei::Schreiben(dateiname, b, d, DateiCodePage(m_ctx), f.melder());
    }
    if (!fehler.ok()) {
        m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Critical, m_ctx.Text(TextSpeichernUnter));
        return fehler.nummer();
    }
    m.Filename = dateiname;
    m.caption = dateiname;
    m.setzeUngespeichert(false);
    // The file goes into the recent-files list only when there are settings.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->AddRecentFile(dateiname);
    return 0;
}

bool FunktionsDatei::alsLoggerDaten(LoggerDaten &d) const
{
    const int n = m.P_Daten_Serien();
    // anlegen lays out the times from the start and the cycle; the loop below then stores only the
    // times that differ from that layout.
    if (!d.anlegen(n, m.P_Daten_Datensaetze(), m.P_Daten_Start(), m.P_Daten_Zyklus()))
        return false;
    d.setzeQuellArt(DateiKopf::Funktion);
    for (int s = 0; s < n; ++s) {
        const QVector<double> &w = m.serie(s).werte;
        // At most the record count of values is copied; a shorter series leaves the rest as
        // anlegen left it.
        std::copy(w.begin(), w.begin() + std::min<qsizetype>(w.size(), m.P_Daten_Datensaetze()), d.serie(s));
    }
    for (qint32 i = 0; i < m.P_Daten_Datensaetze(); ++i)
        if (m.P_Daten_T(i + 1) != d.P_Daten_T(i))
            d.setzeZeit(i, m.P_Daten_T(i + 1));
    return true;
}

void FunktionsDatei::DateiExportieren(DateiDialog &dialog, ExportDialogAnzeige &exportDialog)
{
    // No export while AuslesenAktiv is set.
    if (m_ctx.flags.AuslesenAktiv)
        return;
    // A cancelled settings dialog ends the export.
    if (!exportDialog.zeigen(m.caption + QStringLiteral(": ") + m_ctx.Text(TextExport)))
        return;
    // The format is read from the stored setting, which the dialog's OK writes; without settings,
    // form 0 is used.
    const ExportArt art = ExportArtAus(m_ctx.einstellungen ? m_ctx.einstellungen->ExportFileFormat : 0);
    DateiDialogAuftrag a;
    a.titel = m.caption + QStringLiteral(": ") + m_ctx.Text(TextExport);
    a.filter = ExportFilter(m_ctx, art);
    a.dateiname = ExportVorschlag(m.caption, art);
    const QString pfad = dialog.speichern(a);
    if (!pfad.isEmpty())
        DateiExport(pfad, art);
}

bool FunktionsDatei::DateiExport(const QString &dateiname, ExportArt art)
{
    LoggerDaten d;
    // Starting at KeinSpeicher makes a failed alsLoggerDaten report lack of memory.
    DateiFehler fehler(DateiFehler::KeinSpeicher);
    {
        Fortschrittsfenster f(m_ctx, m_ctx.Text(TextExportiert));
        if (alsLoggerDaten(d)) {
            ExportFormat format;
            if (m_ctx.einstellungen) {
                // The decimal sign is set before the format is read from the settings; without
                // settings, the default format is used.
                m_ctx.einstellungen->ExportDecimalCharSetzen();
                format = ExportFormat::aus(*m_ctx.einstellungen);
            }
            ExportQuelle q;
            q.funktion = true;
            q.caption = m.caption;
            q.kommentar = m.P_DatenKommentar;
            // The model's kind and unit are counted from 1 and its series from 0, hence s and s -
            // 1.
            for (int s = 1; s <= m.P_Daten_Serien(); ++s) {
                q.spaltenKoepfe << m.P_Daten_Messart(s);
                q.einheiten << m.P_Daten_Einheit(s);
                q.dezimalen << m.serie(s - 1).dp;
            }
            q.daten = &d;
            // as the window's table shows it
            Kontext &ctx = m_ctx;
            q.fehlerText = [&ctx](double x) { return FunktionsMarkerText(ctx, x); };
            fehler = ExportSchreibenAls(art, m_ctx, dateiname, q, format, f.melder());
        }
    }
    if (fehler.ok())
        return true;
    m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Exclamation, m.caption);
    return false;
}

int FunktionsDatei::DateiSpeichernUnter(DateiDialog &dialog, const AnderesFenster &anderes)
{
    const QString caption = m.caption;
    DateiDialogAuftrag a;
    a.titel = caption + QStringLiteral(": ") + m_ctx.Text(TextSpeichernUnter);
    a.filter = m_ctx.Text(TextDatenFilter);
    a.dateiname = caption;
    // When the window came from a file, the suggested name drops the .lx1 or .lxf ending.
    if (m.P_Daten_Datei() && (caption.endsWith(QLatin1String(".lx1"), Qt::CaseInsensitive) ||
                              caption.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive)))
        a.dateiname.chop(4);
    for (;;) {
        // The folder is read again on each pass, so after a rejected path the dialog opens in the
        // folder just chosen.
        if (m_ctx.einstellungen && !m_ctx.einstellungen->DataDirectory.trimmed().isEmpty())
            a.ordner = m_ctx.einstellungen->DataDirectory;
        const QString pfad = dialog.speichern(a);
        // An empty path means the dialog was cancelled.
        if (pfad.isEmpty())
            return Abgebrochen;
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->DataDirectory = OrdnerAusPfad(pfad);
        // An empty check function is skipped. A path another window already shows is refused with
        // a message and suggested again.
        if (anderes && anderes(sauber(pfad))) {
            m_ctx.ZeigeMeldung(m_ctx.Text(TextSchonDa), mb::OkOnly | mb::Exclamation, caption);
            a.dateiname = pfad;
            continue;
        }
        return FILE_DateiSpeichern(pfad);
    }
}

int FunktionsDatei::mnu_DSpeichern_Click(DateiDialog &dialog, const AnderesFenster &anderes)
{
    // With a file name already set, it saves there without a dialog.
    if (!m.Filename.isEmpty())
        return FILE_DateiSpeichern(m.Filename);
    return DateiSpeichernUnter(dialog, anderes);
}
