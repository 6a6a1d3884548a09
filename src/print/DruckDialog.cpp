/*
 * Keeps the print dialog's state and checks without widgets. Laden fills the printers, report
 * kind, visibility flags, record range and stored settings from `quelle`. Ok validates the margins
 * and, for tables, the record range, then asks for a PDF path when the last printer entry is
 * chosen. It then hides the dialog and hands the options to the print service. RaenderPruefen and
 * TabellenbereichPruefen leave their results in members that optionen() reads, so optionen()
 * reflects the last passed checks. BerichtOhneDialog builds comparable options from the stored
 * settings alone.
 */
#include "print/DruckDialog.h"

#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// A margin as typed: a number (point or comma) not below 0.
bool randLesen(const QString &text, double &wert)
{
    // A comma counts as the decimal point, so "12,5" reads as 12.5. Text that is not a number,
    // infinite or NaN results, and negative values are all rejected.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert) && wert >= 0;
}

} // namespace

DruckDialog::DruckDialog(Kontext &ctx, DruckDienst &dienst, DateiDialog *dateiDialog)
    : m_ctx(ctx), m_dienst(dienst), m_dateiDialog(dateiDialog)
{
}

void DruckDialog::meldung(const QString &text, int stil)
{
    if (m_ctx.meldungen)
        m_ctx.ZeigeMeldung(text, stil, caption);
}

void DruckDialog::fokusAuf(Feld f)
{
    if (fokus)
        fokus(f);
}

void DruckDialog::Laden()
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    caption = m_ctx.Text(TextDrucken) + QStringLiteral(": ") + quelle.kopf.caption;
    titelTooltip = quelle.kopf.MyName;

    // The installed printers, then a PDF file, which is always there.
    druckerBeschriftung = m_ctx.Text(TextDrucker);
    drucker.clear();
    QString grund;
    // If the printer list fails, it is emptied, Ok is disabled and the label gets " ?". The PDF
    // entry is still appended below.
    if (!m_dienst.druckerListe(drucker, grund)) {
        drucker.clear();
        okAktiv = false;
        druckerBeschriftung += QStringLiteral(" ?");
        m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + grund, mb::OkOnly | mb::Exclamation, produkt::Name);
    }
    drucker << m_ctx.Text(TextPdfDatei);
    const qsizetype aktuell = drucker.indexOf(m_dienst.aktuellerDrucker());
    // The current printer is selected only if it is found and is not the last entry; otherwise the
    // PDF entry is selected. Example: with [A, B, PDF] and current B the index is 1; with an
    // unknown current it is 2.
    druckerIndex = aktuell >= 0 && aktuell < drucker.size() - 1 ? int(aktuell) : int(drucker.size()) - 1;

    Berichtsart = quelle.art;
    bereichSichtbar = quelle.istTabelle();
    // Function reports offer neither the settings grid nor the info grid.
    einstellungenSichtbar = infoSichtbar = quelle.art != BerichtQuelle::Funktion;
    statistikSichtbar = quelle.istTabelle() && quelle.statistik;
    // A kind that is neither a table nor a diagram with a drawer disables Ok.
    if (quelle.istTabelle())
        AlleDaten();
    else if (quelle.art != BerichtQuelle::Diagramm || !quelle.diagramm)
        okAktiv = false;

    if (m_ctx.einstellungen)
        e = m_ctx.einstellungen->ReadPrintSettings();
    // A picture switch is turned off when its path is empty, so the loaded settings cannot ask for
    // a picture without a file.
    if (e.txb_Kopfbild.isEmpty())
        e.chk_Kopfbild = false;
    if (e.txb_Fussbild.isEmpty())
        e.chk_Fussbild = false;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
}

void DruckDialog::AlleDaten()
{
    // With no table or no records, the range boxes keep their texts.
    if (!quelle.tabelle || quelle.tabelle->datensaetze() <= 0)
        return;
    const BerichtTabelle &t = *quelle.tabelle;
    // Record times are standard time; they show as local time when the context has a time zone.
    // bereich is indexed by field minus StartDatum, so StartDatum is element 0 and StoppZeit is
    // element 3.
    auto ort = [this](Datum d) { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(d) : d; };
    const Datum erste = ort(t.zeit(0));
    const Datum letzte = ort(t.zeit(t.datensaetze() - 1));
    bereich[StartDatum - StartDatum] = DatumText(m_ctx, erste);
    bereich[StartZeit - StartDatum] = UhrzeitText(m_ctx, erste);
    bereich[StoppDatum - StartDatum] = DatumText(m_ctx, letzte);
    bereich[StoppZeit - StartDatum] = UhrzeitText(m_ctx, letzte);
}

void DruckDialog::Standard()
{
    e.txb_top = QStringLiteral("5");
    e.txb_bottom = QStringLiteral("5");
    e.txb_left = QStringLiteral("15");
    e.txb_right = QStringLiteral("5");
}

void DruckDialog::BildWaehlen(bool kopf)
{
    if (!m_dateiDialog)
        return;
    // The reference points into e, so the chosen file lands in the settings directly. A cancelled
    // file dialog leaves both the path and the switch unchanged.
    QString &pfad = kopf ? e.txb_Kopfbild : e.txb_Fussbild;
    DateiDialogAuftrag a;
    a.titel = m_ctx.Text(kopf ? TextKopfbild : TextFussbild);
    a.filter = m_ctx.Text(TextBilderFilter);
    a.dateiname = pfad;
    if (!pfad.isEmpty())
        a.ordner = QFileInfo(pfad).absolutePath();
    const QStringList gewaehlt = m_dateiDialog->oeffnen(a);
    if (gewaehlt.isEmpty())
        return;
    pfad = QDir::toNativeSeparators(gewaehlt.first());
    (kopf ? e.chk_Kopfbild : e.chk_Fussbild) = true;
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->SavePrintSettings(e);
}

int DruckDialog::rand(Feld f) const
{
    // Fields outside Oben..Rechts give 0 rather than reading past m_rand.
    return f >= Oben && f <= Rechts ? m_rand[f] : 0;
}

bool DruckDialog::RaenderPruefen(const DruckZiel &ziel)
{
    const QString *texte[4] = {&e.txb_top, &e.txb_bottom, &e.txb_left, &e.txb_right};
    // The texts are in Feld order Oben..Rechts, so a failing margin focuses its own box. Values
    // above 100000 fail too. std::lround rounds halves away from zero, so 4.5 becomes 5.
    for (int i = Oben; i <= Rechts; ++i) {
        double wert = 0;
        if (!randLesen(*texte[i], wert) || wert > 100000) {
            fokusAuf(Feld(i));
            meldung(m_ctx.Text(TextRandUngueltig), mb::OkOnly | mb::Information);
            return false;
        }
        m_rand[i] = int(std::lround(wert));
    }
    const QSizeF papier = m_dienst.papier(ziel, e.opt_Orientation);
    bool zuGross = false;
    // The two margins of a direction must leave more than 10 of the paper. Example: width 210 with
    // left 15 and right 185 gives 200, which is not below 200, so it is too large. Both directions
    // are tested before the one message, and the vertical test runs last, so the focus ends on
    // Oben when both fail.
    if (m_rand[Links] + m_rand[Rechts] >= papier.width() - 10) {
        fokusAuf(Rechts);
        zuGross = true;
    }
    if (m_rand[Oben] + m_rand[Unten] >= papier.height() - 10) {
        fokusAuf(Oben);
        zuGross = true;
    }
    if (zuGross) {
        meldung(m_ctx.Text(TextRandZuGross), mb::OkOnly | mb::Information);
        return false;
    }
    return true;
}

bool DruckDialog::TabellenbereichPruefen()
{
    if (!quelle.tabelle)
        return false;
    const BerichtTabelle &t = *quelle.tabelle;
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    // Sanduhr's destructor turns the wait cursor off on every return path.
    struct Sanduhr
    {
        Kontext &ctx;
        ~Sanduhr()
        {
            if (ctx.meldungen)
                ctx.meldungen->warteZeiger(false);
        }
    } sanduhr{m_ctx};
    auto feld = [this](Feld f) -> const QString & { return bereich[f - StartDatum]; };
    auto warnung = [this](Feld f, const QString &text) {
        fokusAuf(f);
        meldung(text, mb::OkOnly | mb::Exclamation);
        return false;
    };
    // Times of day, then dates, then the dates' lower bound.
    Datum zeit[2] = {0, 0}, tag[2] = {0, 0};
    const Feld zeitFeld[2] = {StartZeit, StoppZeit}, tagFeld[2] = {StartDatum, StoppDatum};
    // A time must be a day fraction in [0, 1). A date must be at least 1, and floor cuts any
    // fraction from it. Dates before Datum1990 are refused with the typed text placed in front of
    // the message.
    for (int i = 0; i < 2; ++i)
        if (!DatumZeitLesen(m_ctx, feld(zeitFeld[i]), zeit[i]) || zeit[i] < 0 || zeit[i] >= 1)
            return warnung(zeitFeld[i], m_ctx.Text(TextZeitUngueltig));
    for (int i = 0; i < 2; ++i) {
        if (!DatumZeitLesen(m_ctx, feld(tagFeld[i]), tag[i]) || tag[i] < 1)
            return warnung(tagFeld[i], m_ctx.Text(TextDatumUngueltig));
        tag[i] = std::floor(tag[i]);
    }
    for (int i = 0; i < 2; ++i)
        if (tag[i] < Datum1990)
            return warnung(tagFeld[i], feld(tagFeld[i]).trimmed() + QStringLiteral(": ") + m_ctx.Text(TextDatumZuFrueh));

    // The local day plus time is turned into standard time so it compares with the record times.
    auto normal = [this](Datum d) { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuNormalzeit(d) : d; };
    const Datum start = normal(tag[0] + zeit[0]);
    const Datum stopp = normal(tag[1] + zeit[1]);
    if (stopp < start) {
        meldung(m_ctx.Text(TextBereichVerkehrt), mb::OkOnly | mb::Information);
        return false;
    }
    const qint32 n = t.datensaetze();
    // A start more than half a second after the last record means there is no data to print.
    if (n <= 0 || start > t.zeit(n - 1) + Toleranz) {
        meldung(m_ctx.Text(TextKeineDaten), mb::OkOnly | mb::Exclamation);
        return false;
    }
    // a is the first record not before start minus Toleranz, and b is the last record from a on
    // not after stopp plus Toleranz. Starting b at a-1 makes b < a mean that no record lies in the
    // range. Example: records at 10:00:00 and 10:00:10 with a range of 10:00:03 to 10:00:05 give a
    // = 1 and b = 0, and the range-reversed message.
    qint32 a = 0;
    while (a < n && t.zeit(a) < start - Toleranz)
        ++a;
    qint32 b = a - 1;
    while (b + 1 < n && t.zeit(b + 1) <= stopp + Toleranz)
        ++b;
    if (b < a) {
        // No record inside: a range between two records, or one before the data.
        if (a > 0)
            meldung(m_ctx.Text(TextBereichVerkehrt), mb::OkOnly | mb::Information);
        else
            meldung(m_ctx.Text(TextKeineDaten), mb::OkOnly | mb::Exclamation);
        return false;
    }
    // optionen() hands these indexes to the report as start and stopp.
    TabellenStartIndex = a;
    TabellenStopIndex = b;
    return true;
}

BerichtOptionen DruckDialog::optionen() const
{
    BerichtOptionen o;
    o.e = e;
    o.oben = m_rand[Oben];
    o.unten = m_rand[Unten];
    o.links = m_rand[Links];
    o.rechts = m_rand[Rechts];
    o.start = TabellenStartIndex;
    o.stopp = TabellenStopIndex;
    o.autoread = AutoreadAusdruck;
    o.titel = caption;
    return o;
}

QString DruckDialog::pdfPfad()
{
    if (!m_dateiDialog)
        return QString();
    // The window's title as the file's name, in the folder of the data files.
    QString name = (quelle.kopf.MyName.trimmed().isEmpty() ? QFileInfo(quelle.kopf.caption).completeBaseName()
                                                            : quelle.kopf.MyName.trimmed());
    // Backslash, slash, the characters : * ? " < > | and control characters each become an
    // underscore.
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(verboten, QStringLiteral("_"));
    if (name.isEmpty())
        name = m_ctx.Text(TextDrucken);
    DateiDialogAuftrag a;
    a.titel = m_ctx.Text(TextSpeichernUnter);
    a.filter = m_ctx.Text(TextPdfFilter);
    a.dateiname = name + QStringLiteral(".pdf");
    if (m_ctx.einstellungen)
        a.ordner = m_ctx.einstellungen->DataDirectory;
    QString pfad = m_dateiDialog->speichern(a);
    // A name typed without an extension gets ".pdf".
    if (!pfad.isEmpty() && QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".pdf");
    return pfad;
}

bool DruckDialog::Ok()
{
    // The results are reset first, so every false return leaves PrintSuccessfull false.
    PrintSuccessfull = false;
    ergebnis = BerichtErgebnis();
    if (!okAktiv)
        return false;
    DruckZiel ziel;
    // Only a real printer is set on the target and remembered as the current one; its preview is
    // skipped under Autoread. For a PDF file the margins are checked against the paper of a target
    // without a printer.
    if (!istPdf() && druckerIndex >= 0) {
        ziel.drucker = drucker.at(druckerIndex);
        ziel.vorschau = !AutoreadAusdruck;
        m_dienst.setzeAktuellerDrucker(ziel.drucker);
    }
    if (!RaenderPruefen(ziel))
        return false;
    const bool tabelle = quelle.istTabelle();
    if (tabelle && !TabellenbereichPruefen())
        return false;
    // The file dialog comes only after the checks pass, so a bad margin or range never opens it.
    if (istPdf()) {
        ziel.pdfDatei = pdfPfad();
        if (ziel.pdfDatei.isEmpty())
            return false;   // no file chosen: the dialog stays
    }
    if (verbergen)
        verbergen();
    ergebnis = m_dienst.drucken(quelle, optionen(), ziel);
    PrintSuccessfull = ergebnis.ok;
    // A closed preview (verworfen) gets no message, and a failed diagram under Autoread stays
    // silent.
    if (!ergebnis.ok && !ergebnis.verworfen) {
        if (tabelle)
            meldung(m_ctx.Text(TextTabelleNicht), mb::OkOnly | mb::Exclamation);
        else if (!AutoreadAusdruck)
            meldung(m_ctx.Text(TextDiagrammNicht), mb::OkOnly | mb::Exclamation);
    }
    // The settings are saved after every attempted report, whether or not it succeeded, and true
    // lets the dialog unload.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->SavePrintSettings(e);
    return true;
}

BerichtErgebnis BerichtOhneDialog(Kontext &ctx, DruckDienst &dienst, const BerichtQuelle &quelle, DruckZiel ziel)
{
    BerichtOptionen o;
    if (ctx.einstellungen)
        o.e = ctx.einstellungen->ReadPrintSettings();
    const QString *texte[4] = {&o.e.txb_top, &o.e.txb_bottom, &o.e.txb_left, &o.e.txb_right};
    int *raender[4] = {&o.oben, &o.unten, &o.links, &o.rechts};
    // Margins that do not read as numbers from 0 to 1000 keep the defaults 5, 5, 15 and 5. start
    // and stopp keep 0 and -1, so every record prints. The preview is turned off whatever target
    // is passed in.
    for (int i = 0; i < 4; ++i) {
        double wert = 0;
        if (randLesen(*texte[i], wert) && wert <= 1000)
            *raender[i] = int(std::lround(wert));
    }
    o.autoread = true;
    o.titel = ctx.Text(DruckDialog::TextDrucken) + QStringLiteral(": ") + quelle.kopf.caption;
    ziel.vorschau = false;
    return dienst.drucken(quelle, o, ziel);
}
