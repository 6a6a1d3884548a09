#pragma once
// The print dialog without its widgets (frm_Print shows it): the printer (the
// installed ones and a PDF file), margins, orientation, report options,
// header and footer pictures and, for tables, the range of records; the
// checks of margins and range, and then the report through the print service.
//
// The opener sets `quelle` (what the active window offers) and calls Laden;
// the form shows the state kept here and turns every action into a call:
// AlleDaten, Standard, BildWaehlen, Ok. A false Ok keeps the dialog open
// (the focus went to the offending box through `fokus`).
#include "base/DruckEinstellungen.h"
#include "print/Bericht.h"
#include "print/BerichtQuelle.h"
#include "print/DruckDienst.h"

#include <QString>
#include <QStringList>

#include <functional>

struct Kontext;
class DateiDialog;

class DruckDialog
{
public:
    // The boxes that can take the focus after a failed check.
    enum Feld { Oben = 0, Unten, Links, Rechts, StartDatum, StartZeit, StoppDatum, StoppZeit };
    // Texts of the dialog (besides the captions of its controls).
    enum Text {
        TextDrucken = 3, TextSpeichernUnter = 6, TextBilderFilter = 406, TextKopfbild = 610, TextFussbild = 611,
        TextRandUngueltig = 711, TextRandZuGross = 712, TextBereichVerkehrt = 713, TextDatumUngueltig = 715,
        TextZeitUngueltig = 716, TextDatumZuFrueh = 717, TextDiagrammNicht = 725, TextTabelleNicht = 726,
        TextKeineDaten = 731, TextDrucker = 945, TextPdfDatei = 768, TextPdfFilter = 730
    };
    // Record times within half a second of a typed range belong to it.
    static constexpr double Toleranz = 0.5 / 86400.0;
    static constexpr double Datum1990 = 32874;   // 1 January 1990

    DruckDialog(Kontext &ctx, DruckDienst &dienst, DateiDialog *dateiDialog = nullptr);

    // --- set by the opener
    BerichtQuelle quelle;
    bool AutoreadAusdruck = false;   // Autoread prints: no message box about a failed diagram

    // --- the form's state
    QString caption;
    QStringList drucker;             // cmb_Printer: the installed printers, then the PDF file
    int druckerIndex = -1;
    QString druckerBeschriftung;     // lbl_Printer_txt
    DruckEinstellungen e;            // margins, options, pictures, orientation
    QString bereich[4];              // txb_ReadStartDate, txb_ReadStartTime, txb_ReadStopDate, txb_ReadStopTime
    bool bereichSichtbar = true;     // frm_TabellenBereich
    bool einstellungenSichtbar = true;   // chk_Einstellungen
    bool infoSichtbar = true;            // chk_Info
    bool statistikSichtbar = true;       // chk_Statistik: table reports of documents with statistics
    bool okAktiv = true;
    QString titelTooltip;            // the window's title (tooltip of chk_Titel)

    // --- results
    int Berichtsart = 0;             // 1 logger, 2 diagram, 3 function; 0 nothing to print
    qint32 TabellenStartIndex = 0;   // records from 0
    qint32 TabellenStopIndex = -1;
    bool PrintSuccessfull = false;
    BerichtErgebnis ergebnis;        // of the last report

    // --- what the form does for us
    std::function<void(Feld)> fokus;
    std::function<void()> verbergen;   // the dialog hides while the report runs

    // --- user actions
    void Laden();
    // btn_All: the first and last record into the range boxes.
    void AlleDaten();
    // btn_Standard: margins 5, 5, 15, 5.
    void Standard();
    // btn_Kopfbild / btn_Fussbild: a picture file through the file dialog.
    void BildWaehlen(bool kopf);
    // btn_Ok: the checks, then the report. True: the dialog unloads.
    bool Ok();
    bool istPdf() const { return druckerIndex >= 0 && druckerIndex == drucker.size() - 1; }

    // --- the checks, public for the tests
    // RaenderPruefen: numbers not below 0 that leave 10 mm of the paper.
    bool RaenderPruefen(const DruckZiel &ziel);
    // TabellenbereichPruefen: valid times and dates from 1990 on, a range that holds records.
    bool TabellenbereichPruefen();
    // The margins as whole millimetres (after RaenderPruefen).
    int rand(Feld f) const;
    BerichtOptionen optionen() const;

private:
    void meldung(const QString &text, int stil);
    void fokusAuf(Feld f);
    QString pdfPfad();

    Kontext &m_ctx;
    DruckDienst &m_dienst;
    DateiDialog *m_dateiDialog;
    int m_rand[4] = {5, 5, 15, 5};
};

// A document's report without a dialog (Autoread, ostrani-cli): the stored
// print settings (margins that are not valid numbers take the standard),
// every record, no preview and no message box.
BerichtErgebnis BerichtOhneDialog(Kontext &ctx, DruckDienst &dienst, const BerichtQuelle &quelle, DruckZiel ziel);
